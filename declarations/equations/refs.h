// References from a declaration to the properties of the object at the time of the call: a member
// (also one that a base class declares), an element of an array member found by its keys, a member of
// that element, the structure behind a global-structure reference, a flowsheet global, the property
// of the enclosing model behind an external reference. Every lookup
// runs anew each time the statement runs; a missing element yields null. No lookup casts a pointer
// to a class that the compiler has not checked to be the referenced one or a base of it.
#pragma once
#include <tuple>
#include <type_traits>
#include <typeinfo>

#include "host/references.h"
#include "declarations/equations/expr.h"

namespace decl {

// An element key read from a property's value when the statement runs: XM(WATERID), V_I_DASH(SEGS).
// It turns into the kind of index the array's Find takes.
class ValueKey {
 public:
  ValueKey(std::function<const VXValue*(const Context&)> get, Slots slots)
      : m_get(std::move(get)), m_slots(std::move(slots)) {}
  struct Value {
    const VXValue* value;
    operator int() const { return value->Integer(); }
    operator const char*() const { return value->String(); }
  };
  Value operator()(const Context& c) const { return Value{m_get(c)}; }
  const Slots& slots() const { return m_slots; }

 private:
  std::function<const VXValue*(const Context&)> m_get;
  Slots m_slots;
};

template <class E>
class Ref;

// Element keys as the declarations write them: loop indices, literals, shifted indices, properties.
inline IntKey toKey(IntKey k) { return k; }
inline IntKey toKey(IntIndex i) { return IntKey(i); }
inline IntKey toKey(int literal) { return IntKey(literal); }
inline TextKey toKey(TextKey k) { return k; }
inline TextKey toKey(TextIndex i) { return TextKey(i); }
inline TextKey toKey(const char* literal) { return TextKey(literal); }
template <class E>
ValueKey toKey(const Ref<E>& property) {
  return property.key();
}

namespace detail {
// An element found in an array as the array's element class. An array makes its elements of that
// class, so one comparison of the dynamic type settles it; anything else takes the full checked cast.
template <class El>
El* elementAs(QZ_Type* found) {
  if (!found) return nullptr;
  if constexpr (requires { static_cast<El*>(found); })
    if (typeid(*found) == typeid(El)) return static_cast<El*>(found);
  return dynamic_cast<El*>(found);
}

inline bool present(int) { return true; }
inline bool present(const char* s) { return s != nullptr; }
inline bool present(const ValueKey::Value& v) { return v.value != nullptr; }

// The keys of an element lookup as written, with the loops they read added to slots.
template <class... Keys>
auto keysOf(Slots& slots, Keys... rawKeys) {
  auto keys = std::make_tuple(toKey(rawKeys)...);
  std::apply([&](const auto&... k) { ((slots += k.slots()), ...); }, keys);
  return keys;
}

// The element of array at the keys read now; null when a key or the element is missing.
template <class El, class A, class KeyTuple>
El* elementAt(A& array, const KeyTuple& keys, const Context& c) {
  return std::apply(
      [&](const auto&... k) -> El* {
        auto values = std::make_tuple(k(c)...);
        const bool all = std::apply([](const auto&... v) { return (present(v) && ...); }, values);
        if (!all) return nullptr;
        QZ_Type* found = std::apply([&](const auto&... v) { return array.Find(v...); }, values);
        return elementAs<El>(found);
      },
      keys);
}
}  // namespace detail

template <class E>
class Ref {
 public:
  using Get = std::function<E*(const Context&)>;
  Ref(Get get, Slots slots) : m_get(std::move(get)), m_slots(std::move(slots)) {}

  // The referenced property now; null when an element on the way is missing.
  E* find(const Context& c) const { return m_get(c); }
  // The loops whose current elements this reference reads.
  const Slots& slots() const { return m_slots; }

  // A member of the referenced object, declared in its class or in a base of it: PVAP(1).T is
  // at(&M::PVAP, i)->*&QZ_PROPS_VAPOR::T; IN_F.ConnectionSet is
  // member(&M::IN_F)->*&QZ_MULTIPORT_BaseType::ConnectionSet.
  template <class F, class B>
  requires std::is_base_of_v<B, E> Ref<F>
  operator->*(F B::*member) const {
    auto field = [member](E* e) -> F* { return e ? &(e->*member) : nullptr; };
    if constexpr (std::is_base_of_v<QZ_ModelType, E>)
      if (m_self)
        return Ref<F>::from([field](const Context& c) { return field(static_cast<E*>(c.model)); }, m_slots);
    Get get = m_get;
    return Ref<F>::from([get, field](const Context& c) { return field(get(c)); }, m_slots);
  }

  // An element of an array member (of the class or a base), found with the array's Find by one key per
  // dimension; the keys are read when the statement runs.
  template <class A, class B, class... Keys>
  requires std::is_base_of_v<B, E> Ref<typename A::element_type> at(A B::*array, Keys... rawKeys)
  const {
    using El = typename A::element_type;
    Slots slots = m_slots;
    auto keys = detail::keysOf(slots, rawKeys...);
    auto element = [array, keys](E* e, const Context& c) -> El* {
      return e ? detail::elementAt<El>(e->*array, keys, c) : nullptr;
    };
    if constexpr (std::is_base_of_v<QZ_ModelType, E>)
      if (m_self)
        return Ref<El>::from([element](const Context& c) { return element(static_cast<E*>(c.model), c); },
                             std::move(slots));
    Get get = m_get;
    return Ref<El>::from([get, element](const Context& c) { return element(get(c), c); }, std::move(slots));
  }

  // An element of the referenced array itself, an external one: external(&M::K).at(r).
  template <class A = E, class... Keys>
  Ref<typename A::element_type> at(Keys... rawKeys) const {
    using El = typename A::element_type;
    Slots slots = m_slots;
    auto keys = detail::keysOf(slots, rawKeys...);
    Get get = m_get;
    return Ref<El>::from(
        [get, keys](const Context& c) -> El* {
          E* a = get(c);
          return a ? detail::elementAt<El>(*a, keys, c) : nullptr;
        },
        std::move(slots));
  }

  // The property of the enclosing model that an external reference stands for, followed through its
  // ExternalLink each time the statement runs; null when it is not resolved (the host records why).
  template <class G = E>
  requires std::is_base_of_v<QZ_ExternalBase, G> Ref<typename G::target_type> external()
  const {
    using T = typename G::target_type;
    Get get = m_get;
    return Ref<T>::from(
        [get](const Context& c) -> T* {
          E* e = get(c);
          return e ? dynamic_cast<T*>(e->ExternalLink()) : nullptr;
        },
        m_slots);
  }

  // The referenced flowsheet global's object (through its reference's GlobalLink).
  template <class G = E>
  Ref<typename G::target_type> global() const {
    using T = typename G::target_type;
    Get get = m_get;
    return Ref<T>(
        [get](const Context& c) -> T* {
          E* e = get(c);
          return e ? dynamic_cast<T*>(e->GlobalLink()) : nullptr;
        },
        m_slots);
  }

  // The structure a global-structure reference names, found afresh at each call (Dereference); null
  // when it names none of its structure type.
  template <class G = E>
  Ref<typename G::structure_type> structure() const {
    using S = typename G::structure_type;
    Get get = m_get;
    return Ref<S>(
        [get](const Context& c) -> S* {
          E* e = get(c);
          return e ? e->Structure() : nullptr;
        },
        m_slots);
  }

  // As a term of an expression.
  operator Expr() const requires std::is_base_of_v<QZ_VarParam, E> {
    if (m_term) return var(m_term, m_slots);
    Get get = m_get;
    return var([get](const Context& c) -> QZ_VarParam* { return get(c); }, m_slots);
  }

  // The time derivative of the referenced variable: $X.
  Expr der() const requires std::is_base_of_v<QZ_Variable, E> {
    Get get = m_get;
    return derivative(
        [get](const Context& c) -> QZ_VarParam* {
          E* e = get(c);
          return e ? &e->DERIVATIVE() : nullptr;
        },
        m_slots);
  }

  // The current value of the referenced set property (a copy, so later changes do not reach a loop).
  SetSource set() const {
    Get get = m_get;
    return SetSource(
               [get](const Context& c) -> VXValue {
                 E* e = get(c);
                 if (!e) return QZ_SetValue(vt::Set);
                 return e->fv();
               },
               m_slots)
        .readingInPlace([get](const Context& c) -> const VXValue* {
          E* e = get(c);
          return e ? &e->fv() : nullptr;
        });
  }

  // The referenced property's value, read at the time of the call (guards and keys); null when the
  // property is missing.
  std::function<const VXValue*(const Context&)> value() const {
    Get get = m_get;
    return [get](const Context& c) -> const VXValue* {
      E* e = get(c);
      return e ? &e->fv() : nullptr;
    };
  }

  // The value as an element key.
  ValueKey key() const { return ValueKey(value(), m_slots); }

 private:
  template <class>
  friend class Ref;
  template <class M>
  friend Ref<M> self();

  // A reference that finds its property with f. A variable's keeps f as a term's resolver too, so that a
  // term calls through one function, not two.
  template <class F>
  static Ref from(F f, Slots slots) {
    Ref r(Get(f), std::move(slots));
    if constexpr (std::is_base_of_v<QZ_VarParam, E>)
      r.m_term = [f](const Context& c) -> QZ_VarParam* { return f(c); };
    return r;
  }

  Get m_get;
  Resolve m_term;       // set by from() for variables and parameters
  bool m_self = false;  // the object stating its equations: members and elements are found from it directly
  Slots m_slots;
};

// The object whose equations are stated, as its own class M or a base of it (a checked downcast
// from the host's model class, so any base layout is right).
template <class M>
Ref<M> self() {
  static_assert(std::is_base_of_v<QZ_ModelType, M>,
                "the object stating equations is a model type of the host");
  Ref<M> r([](const Context& c) { return static_cast<M*>(c.model); }, Slots());
  r.m_self = true;
  return r;
}

// A member of the object itself: member(&M::T).
template <class M, class F>
Ref<F> member(F M::*m) {
  return self<M>()->*m;
}

// What an external reference of the object itself stands for: external(&M::T) is
// member(&M::T).external().
template <class M, class F>
auto external(F M::*m) {
  return member(m).external();
}

}  // namespace decl
