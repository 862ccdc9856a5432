// References from a declaration to the properties of the object at the time of the call: a member,
// an element of an array member found by its indices, a member of that element, a flowsheet global.
// Every lookup runs anew each time the statement runs; a missing element yields null.
#pragma once
#include <tuple>
#include <type_traits>

#include "models/equations/expr.h"

namespace decl {

// Element keys as the declarations write them: loop indices, literals, shifted indices, read values.
inline IntKey toKey(IntKey k) { return k; }
inline IntKey toKey(IntIndex i) { return IntKey(i); }
inline IntKey toKey(int literal) { return IntKey(literal); }
inline TextKey toKey(TextKey k) { return k; }
inline TextKey toKey(TextIndex i) { return TextKey(i); }
inline TextKey toKey(const char* literal) { return TextKey(literal); }

template <class E>
class Ref {
 public:
  using Get = std::function<E*(const Context&)>;
  explicit Ref(Get get) : m_get(std::move(get)) {}

  E* operator()(const Context& c) const { return m_get(c); }

  // A member of the referenced object: PVAP(1).T is at(&M::PVAP, i)->*&QZ_PROPS_VAPOR::T.
  template <class F>
  Ref<F> operator->*(F E::*member) const {
    Get get = m_get;
    return Ref<F>([get, member](const Context& c) -> F* {
      E* e = get(c);
      return e ? &(e->*member) : nullptr;
    });
  }

  // An element of an array member, found with the array's Find by one key per dimension.
  template <class A, class... Keys>
  Ref<typename A::element_type> at(A E::*array, Keys... rawKeys) const {
    using El = typename A::element_type;
    Get get = m_get;
    auto keys = std::make_tuple(toKey(rawKeys)...);
    return Ref<El>([get, array, keys](const Context& c) -> El* {
      E* e = get(c);
      if (!e) return nullptr;
      QZ_Type* found = std::apply([&](const auto&... k) { return (e->*array).Find(k(c)...); }, keys);
      return found ? dynamic_cast<El*>(found) : nullptr;
    });
  }

  // The referenced flowsheet global's object (through its reference's GlobalLink).
  template <class G = E>
  Ref<typename G::target_type> global() const {
    using T = typename G::target_type;
    Get get = m_get;
    return Ref<T>([get](const Context& c) -> T* {
      E* e = get(c);
      return e ? dynamic_cast<T*>(e->GlobalLink()) : nullptr;
    });
  }

  // As a term of an expression.
  operator Expr() const
    requires std::is_base_of_v<QZ_VarParam, E>
  {
    Get get = m_get;
    return var([get](const Context& c) -> QZ_VarParam* { return get(c); });
  }

  // The time derivative of the referenced variable: $X.
  Expr der() const
    requires std::is_base_of_v<QZ_Variable, E>
  {
    Get get = m_get;
    return derivative([get](const Context& c) -> QZ_VarParam* {
      E* e = get(c);
      return e ? &e->DERIVATIVE() : nullptr;
    });
  }

  // The current value of the referenced set property (a copy, so later changes do not reach a loop).
  SetSource set() const {
    Get get = m_get;
    return [get](const Context& c) -> VXValue {
      E* e = get(c);
      if (!e) return QZ_SetValue(vt::Set);
      return e->fv();
    };
  }

  // The referenced property's value, read at the time of the call (guards and keys).
  std::function<const VXValue&(const Context&)> value() const {
    Get get = m_get;
    return [get](const Context& c) -> const VXValue& {
      static const VXValue none;
      E* e = get(c);
      return e ? e->fv() : none;
    };
  }

 private:
  Get m_get;
};

// The object whose equations are stated, as its own class M.
template <class M>
Ref<M> self() {
  return Ref<M>([](const Context& c) { return static_cast<M*>(c.self); });
}

// A member of the object itself: member(&M::T).
template <class M, class F>
Ref<F> member(F M::*m) {
  return self<M>()->*m;
}

}  // namespace decl
