// Guard tests and loop sets of declarations, evaluated when the interpretation reaches them.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "declarations/equations/refs.h"

namespace decl {

// ---- tests ----------------------------------------------------------------------------------------

namespace detail {
inline const char* textOf(const VXValue* v) { return v ? v->String() : ""; }
}  // namespace detail

// An option equals a literal, without regard to case.
template <class E>
Condition equals(const Ref<E>& option, const char* literal) {
  auto value = option.value();
  return Condition(
      [value, literal](const Context& c) {
        return VXValue::CompareCI(literal, detail::textOf(value(c))) == 0;
      },
      option.slots());
}

// An option is one of the literals, without regard to case: oneOf(VALIDPHASES, {"Liquid-Only",
// "Vapor-Only"}).
template <class E>
Condition oneOf(const Ref<E>& option, std::initializer_list<const char*> literals) {
  auto value = option.value();
  std::vector<const char*> all(literals);
  return Condition(
      [value, all](const Context& c) {
        const char* text = detail::textOf(value(c));
        for (const char* literal : all)
          if (VXValue::CompareCI(literal, text) == 0) return true;
        return false;
      },
      option.slots());
}

// A logical parameter (or any value read as a logical).
template <class E>
Condition isTrue(const Ref<E>& flag) {
  auto value = flag.value();
  return Condition(
      [value](const Context& c) {
        const VXValue* v = value(c);
        return v && v->Logical();
      },
      flag.slots());
}

// A port (or a multiport's connection port) is connected: the flag the host keeps on every port.
template <class P>
requires std::is_base_of_v<QZ_PortType, P> Condition connected(const Ref<P>& port) {
  return isTrue(port->*&QZ_PortType::IsConnected);
}

// A global-structure reference names no structure: the value of the structure it dereferences to is
// the empty text.
template <class R>
requires std::is_base_of_v<QZ_GlobalStructureRefBase, R> Condition namesNoStructure(const Ref<R>& reference) {
  return Condition(
      [reference](const Context& c) {
        R* r = reference.find(c);
        QZ_StructureType* s = r ? r->Dereference() : nullptr;
        return !s || VXValue::CompareCI("", s->fv().String()) == 0;
      },
      reference.slots());
}

// A set holds a literal, without regard to case: "Vapor" in AVSET is contains(AVSET, "Vapor").
inline Condition contains(SetSource set, const char* literal) {
  const Slots slots = set.slots();
  return Condition([set, literal](const Context& c) { return (QZ_StrSetValue(set(c)) >= literal) != 0; },
                   slots);
}

// A set holds the current element of a text loop, without regard to case.
inline Condition contains(SetSource set, TextIndex element) {
  const Slots slots = set.slots() + Slots(element.slot);
  return Condition(
      [set, element](const Context& c) { return (QZ_StrSetValue(set(c)) >= element.value(c)) != 0; }, slots);
}

// A set is not empty: it differs from the empty set value.
inline Condition notEmpty(SetSource set) {
  const Slots slots = set.slots();
  return Condition([set](const Context& c) { return set(c) != QZ_SetValue(vt::Set); }, slots);
}
inline Condition isEmpty(SetSource set) {
  const Slots slots = set.slots();
  return Condition([set](const Context& c) { return set(c) == QZ_SetValue(vt::Set); }, slots);
}
// Two sets differ (as the host's set values compare).
inline Condition differs(SetSource a, SetSource b) {
  const Slots slots = a.slots() + b.slots();
  return Condition([a, b](const Context& c) { return a(c) != b(c); }, slots);
}

// A number read at the time of the call, compared with a constant.
class Number {
 public:
  template <class F>
  requires Reader<F, Number, double> Number(F f, Slots slots = {})
      : m_read(std::move(f)), m_slots(std::move(slots)) {}
  double operator()(const Context& c) const { return m_read(c); }
  const Slots& slots() const { return m_slots; }

 private:
  std::function<double(const Context&)> m_read;
  Slots m_slots;
};
template <class E>
Number numberOf(const Ref<E>& property) {
  auto value = property.value();
  return Number(
      [value](const Context& c) {
        const VXValue* v = value(c);
        return v ? v->Real() : 0.0;
      },
      property.slots());
}
inline Number sizeOf(SetSource set) {
  const Slots slots = set.slots();
  return Number([set](const Context& c) { return static_cast<double>(set.size(c)); }, slots);
}
inline Number numberOf(IntIndex i) {
  return Number([i](const Context& c) { return static_cast<double>(i.value(c)); }, Slots(i.slot));
}
#define DECL_COMPARISON(op)                                                  \
  inline Condition operator op(Number n, double x) {                         \
    const Slots slots = n.slots();                                           \
    return Condition([n, x](const Context& c) { return n(c) op x; }, slots); \
  }
DECL_COMPARISON(>)
DECL_COMPARISON(>=)
DECL_COMPARISON(<)
DECL_COMPARISON(==)
DECL_COMPARISON(!=)
#undef DECL_COMPARISON

// Tests joined left to right, stopping at the first that decides.
inline Condition operator&&(Condition a, Condition b) {
  const Slots slots = a.slots() + b.slots();
  return Condition([a, b](const Context& c) { return a(c) && b(c); }, slots);
}
inline Condition operator||(Condition a, Condition b) {
  const Slots slots = a.slots() + b.slots();
  return Condition([a, b](const Context& c) { return a(c) || b(c); }, slots);
}
inline Condition operator!(Condition a) {
  const Slots slots = a.slots();
  return Condition([a](const Context& c) { return !a(c); }, slots);
}

// ---- sets ------------------------------------------------------------------------------------------

// The component set of the object stating its equations.
inline SetSource components() {
  return SetSource([](const Context& c) -> VXValue { return c.model->ComponentList.fv(); })
      .readingInPlace([](const Context& c) -> const VXValue* { return &c.model->ComponentList.fv(); });
}
// A copy of a, intersected in place with b: the elements of a that b holds, in a's order.
inline SetSource intersect(SetSource a, SetSource b) {
  const Slots slots = a.slots() + b.slots();
  return SetSource(
      [a, b](const Context& c) -> VXValue {
        QZ_StrSetValue s(a(c));
        s *= b(c);
        return s;
      },
      slots);
}
// A copy of a without the elements of b.
inline SetSource without(SetSource a, SetSource b) {
  const Slots slots = a.slots() + b.slots();
  return SetSource(
      [a, b](const Context& c) -> VXValue {
        QZ_StrSetValue s(a(c));
        s -= b(c);
        return s;
      },
      slots);
}
// A copy of a with the elements of b appended that a does not hold yet: {"0"} joined with KEYCOMPS.
inline SetSource unite(SetSource a, SetSource b) {
  const Slots slots = a.slots() + b.slots();
  return SetSource(
      [a, b](const Context& c) -> VXValue {
        VXValue s(a(c));
        s += b(c);
        return s;
      },
      slots);
}
// The integers 1..n, n read at the time of the call; a count beyond the host's set bound builds no
// range, and the statement that asked for it is not made (upToCount).
inline SetSource range(std::function<int(const Context&)> n) {
  return [n](const Context& c) -> VXValue { return upToCount(c, n(c), nullptr); };
}
// The integers 1..n, n the current value of a property: {1..NRXNCFG}.
template <class E>
SetSource range(const Ref<E>& n) {
  return SetSource(
      [n](const Context& c) -> VXValue {
        E* e = n.find(c);
        return upToCount(c, e ? e->fv().Integer() : 0, e);
      },
      n.slots());
}
// The set a set-building routine of the object returns (CollectOutletPhases), called when the
// statement runs; a copy, since the routine refills its one result on its next call.
template <class M>
SetSource built(QZ_SetValue* (M::*routine)()) {
  return SetSource([routine](const Context& c) -> VXValue { return *(self<M>().find(c)->*routine)(); });
}
// The integers 1..i, i the current element of an outer loop: {1..i}.
inline SetSource range(IntIndex i) {
  return SetSource([i](const Context& c) -> VXValue { return upToCount(c, i.value(c), nullptr); },
                   Slots(i.slot));
}
// The same for a routine that builds its set for the current element of a loop
// (CollectReactants1(i)).
template <class M>
SetSource built(QZ_SetValue* (M::*routine)(int), IntIndex i) {
  return SetSource(
      [routine, i](const Context& c) -> VXValue { return *(self<M>().find(c)->*routine)(i.value(c)); },
      Slots(i.slot));
}
template <class M>
SetSource built(QZ_SetValue* (M::*routine)(const char*), TextIndex i) {
  return SetSource(
      [routine, i](const Context& c) -> VXValue { return *(self<M>().find(c)->*routine)(i.value(c)); },
      Slots(i.slot));
}
// A copy of a set without one element, written as text: "" from a string set, "0" from an integer set.
inline SetSource removing(SetSource set, const char* element) {
  const Slots slots = set.slots();
  return SetSource(
      [set, element](const Context& c) -> VXValue {
        VXValue s(set(c));
        s -= element;
        return s;
      },
      slots);
}
// A copy of a set with or without the current element of an integer loop: NRXN + r, NRXN - r.
inline SetSource adding(SetSource set, IntIndex i) {
  const Slots slots = set.slots() + Slots(i.slot);
  return SetSource(
      [set, i](const Context& c) -> VXValue {
        VXValue s(set(c));
        s += i.value(c);
        return s;
      },
      slots);
}
inline SetSource removing(SetSource set, IntIndex i) {
  const Slots slots = set.slots() + Slots(i.slot);
  return SetSource(
      [set, i](const Context& c) -> VXValue {
        VXValue s(set(c));
        s -= std::to_string(i.value(c)).c_str();
        return s;
      },
      slots);
}
// An integer set literal such as {1}: "1\"".
inline SetSource integers(const char* literal) {
  return [literal](const Context&) -> VXValue { return QZ_IntSetValue(literal); };
}
// A string set literal.
inline SetSource strings(const char* literal) {
  return [literal](const Context&) -> VXValue { return QZ_StrSetValue(literal); };
}
// The one-element string set of a property's current text, {WATERID}; empty when the property is
// missing.
template <class E>
SetSource singleton(const Ref<E>& property) {
  auto value = property.value();
  return SetSource(
      [value](const Context& c) -> VXValue {
        QZ_SetValue s(vt::StringSet);
        if (const VXValue* v = value(c)) s += v->String();
        return s;
      },
      property.slots());
}

// Loops of lists and statements.
inline LoopSpec over(IntIndex i, SetSource set) { return LoopSpec{i.slot, false, std::move(set)}; }
inline LoopSpec over(TextIndex i, SetSource set) { return LoopSpec{i.slot, true, std::move(set)}; }

// The current element of an integer loop as a term.
Expr index(IntIndex i);

}  // namespace decl
