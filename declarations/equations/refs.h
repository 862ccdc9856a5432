// References from a declaration to the properties of the object at the time of the call: a member
// (also one that a base class declares), an element of an array member found by its keys, a member of
// that element, the structure behind a global-structure reference, a flowsheet global, the property
// of the enclosing model behind an external reference. Every lookup runs anew each time the
// statement runs; a missing element yields null. No lookup casts a pointer
// to a class that the compiler has not checked to be the referenced one or a base of it.
//
// A Ref<E> is typed only while a declaration is written: the compiler checks each member, array and
// key against the classes. What it keeps is an untyped path (path.h), walked by one function that is
// compiled once, so a declaring file instantiates little per property it names.
#pragma once
#include <type_traits>

#include "declarations/equations/expr.h"
#include "declarations/equations/path.h"
#include "host/arrays.h"
#include "host/references.h"

namespace decl {

template <class E>
class Ref;

// An element key read from a property's value when the statement runs: XM(WATERID), V_I_DASH(SEGS).
// It turns into the kind of index the array's Find takes.
class ValueKey {
 public:
  ValueKey(ValueReader get, Slots slots) : m_get(std::move(get)), m_slots(std::move(slots)) {}
  const ValueReader& reader() const { return m_get; }
  const Slots& slots() const { return m_slots; }
  // What the key stands for to the compiler: a value that reads as either kind of index.
  struct Value {
    operator int() const;
    operator const char*() const;
  };

 private:
  ValueReader m_get;
  Slots m_slots;
};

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
// The index a key gives to Find, as the compiler sees it: the array's Find must take these.
inline int indexOf(const IntKey&) { return 0; }
inline const char* indexOf(const TextKey&) { return nullptr; }
inline ValueKey::Value indexOf(const ValueKey&) { return {}; }
inline path::Key pathKey(const IntKey& k) { return path::Key(k); }
inline path::Key pathKey(const TextKey& k) { return path::Key(k); }
inline path::Key pathKey(const ValueKey& k) { return path::Key(k.reader()); }

// The casts a path needs, one small function per pair of classes.
template <class From, class To>
void* upcast(void* from) {
  return static_cast<To*>(static_cast<From*>(from));
}
template <class From, class To>
constexpr path::Adjust adjust() {
  // A walk adds the offset it saw once: a virtual base would have none fixed.
  static_assert(
      requires { static_cast<From*>(static_cast<To*>(nullptr)); },
      "a reference reaches members through bases at a fixed offset");
  if constexpr (std::is_same_v<From, To>)
    return nullptr;
  else
    return &upcast<From, To>;
}
// An element found in an array as the array's element class. An array makes its elements of that
// class, so one comparison of the dynamic type settles it; anything else takes the full checked cast.
template <class El>
void* elementAs(QZ_Type* found) {
  if (!found) return nullptr;
  if constexpr (requires { static_cast<El*>(found); })
    if (typeid(*found) == typeid(El)) return static_cast<El*>(found);
  return dynamic_cast<El*>(found);
}
template <class E>
const VXValue* valueOf(void* e) {
  return &static_cast<E*>(e)->fv();
}
template <class G>
void* globalOf(void* e) {
  return dynamic_cast<typename G::target_type*>(static_cast<G*>(e)->GlobalLink());
}
template <class G>
void* externalOf(void* e) {
  return dynamic_cast<typename G::target_type*>(static_cast<G*>(e)->ExternalLink());
}
template <class G>
void* structureOf(void* e) {
  return static_cast<G*>(e)->Structure();
}
template <class M>
void* selfAs(void* model) {
  return static_cast<M*>(static_cast<QZ_ModelType*>(model));
}
}  // namespace detail

template <class E>
class Ref {
 public:
  using Get = std::function<E*(const Context&)>;
  // A reference that finds its object with get (the start of a path of its own).
  Ref(Get get, Slots slots)
      : m_path(path::Path::start([get](const Context& c) -> void* { return get(c); })),
        m_slots(std::move(slots)) {}

  // The referenced property now; null when an element on the way is missing.
  E* find(const Context& c) const { return static_cast<E*>(m_path->resolve(c)); }
  // The loops whose current elements this reference reads.
  const Slots& slots() const { return m_slots; }

  // A member of the referenced object, declared in its class or in a base of it: PVAP(1).T is
  // at(&M::PVAP, i)->*&QZ_PROPS_VAPOR::T; IN_F.ConnectionSet is
  // member(&M::IN_F)->*&QZ_MULTIPORT_BaseType::ConnectionSet.
  template <class F, class B>
  requires std::is_base_of_v<B, E> Ref<F>
  operator->*(F B::*member) const {
    return Ref<F>(m_path->member(detail::adjust<E, B>(), path::offsetOf(member)), m_slots);
  }

  // An element of an array member (of the class or a base), found with the array's Find by one key per
  // dimension; the keys are read when the statement runs.
  template <class A, class B, class... Keys>
  requires std::is_base_of_v<B, E> && std::is_base_of_v<QZ_Matrix, A> && requires(A& a, Keys... k) {
    a.Find(detail::indexOf(toKey(k))...);
  }
  Ref<typename A::element_type> at(A B::*array, Keys... rawKeys) const {
    using El = typename A::element_type;
    Slots slots = m_slots;
    ((slots += toKey(rawKeys).slots()), ...);
    return Ref<El>(
        m_path->element(detail::adjust<E, B>(), path::offsetOf(array), detail::adjust<A, QZ_Matrix>(),
                        {detail::pathKey(toKey(rawKeys))...}, &detail::elementAs<El>),
        std::move(slots));
  }

  // An element of the referenced array itself, an external one: external(&M::K).at(r).
  template <class A = E, class... Keys>
  requires std::is_base_of_v<QZ_Matrix, A> && requires(A& a, Keys... k) {
    a.Find(detail::indexOf(toKey(k))...);
  }
  Ref<typename A::element_type> at(Keys... rawKeys) const {
    using El = typename A::element_type;
    Slots slots = m_slots;
    ((slots += toKey(rawKeys).slots()), ...);
    return Ref<El>(m_path->element(nullptr, 0, detail::adjust<A, QZ_Matrix>(),
                                   {detail::pathKey(toKey(rawKeys))...}, &detail::elementAs<El>),
                   std::move(slots));
  }

  // The property of the enclosing model that an external reference stands for, followed through its
  // ExternalLink each time the statement runs; null when it is not resolved (the host records why).
  template <class G = E>
  requires std::is_base_of_v<QZ_ExternalBase, G> Ref<typename G::target_type> external()
  const { return Ref<typename G::target_type>(m_path->call(&detail::externalOf<G>), m_slots); }

  // The referenced flowsheet global's object (through its reference's GlobalLink).
  template <class G = E>
  Ref<typename G::target_type> global() const {
    return Ref<typename G::target_type>(m_path->call(&detail::globalOf<G>), m_slots);
  }

  // The structure a global-structure reference names, found afresh at each call (Dereference); null
  // when it names none of its structure type.
  template <class G = E>
  Ref<typename G::structure_type> structure() const {
    return Ref<typename G::structure_type>(m_path->call(&detail::structureOf<G>), m_slots);
  }

  // The variable or parameter now, as the interpreters and procedure sites find it.
  Resolve resolver() const requires std::is_base_of_v<QZ_VarParam, E> {
    return m_path->resolver(detail::adjust<E, QZ_VarParam>());
  }

  // As a term of an expression.
  operator Expr() const requires std::is_base_of_v<QZ_VarParam, E> { return var(resolver(), m_slots); }

  // The time derivative of the referenced variable: $X.
  Expr der() const requires std::is_base_of_v<QZ_Variable, E> {
    return derivative(m_path->derivativeResolver(detail::adjust<E, QZ_Variable>()), m_slots);
  }

  // The current value of the referenced set property (a copy, so later changes do not reach a loop).
  SetSource set() const { return path::setOf(value(), m_slots); }

  // The referenced property's value, read at the time of the call (guards and keys); null when the
  // property is missing.
  ValueReader value() const { return m_path->valueReader(&detail::valueOf<E>); }

  // The referenced property as the host's containable, for what names it (a count in a problem).
  path::PathPtr containable() const requires std::is_base_of_v<QZ_Containable, E> {
    if constexpr (std::is_same_v<E, QZ_Containable>)
      return m_path;
    else
      return m_path->call(detail::adjust<E, QZ_Containable>());
  }

  // The value as an element key.
  ValueKey key() const { return ValueKey(value(), m_slots); }

  // The path this reference walks, to extend with a step of another kind of reference.
  path::PathPtr walk() const { return m_path; }
  Ref(path::PathPtr walk, Slots slots) : m_path(walk), m_slots(slots) {}

 private:
  path::PathPtr m_path;
  Slots m_slots;
};

// The object whose equations are stated, as its own class M or a base of it (a checked downcast
// from the host's model class, so any base layout is right).
template <class M>
Ref<M> self() {
  static_assert(std::is_base_of_v<QZ_ModelType, M>,
                "the object stating equations is a model type of the host");
  // One walk per class, so that finding the object while the statements run builds nothing.
  static const path::PathPtr walk = path::Path::self(&detail::selfAs<M>);
  return Ref<M>(walk, Slots());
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
