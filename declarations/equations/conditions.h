// Guard tests and loop sets of declarations, evaluated when the interpretation reaches them.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

#include "declarations/equations/refs.h"

namespace decl {

// ---- tests ----------------------------------------------------------------------------------------
// Each test that reads a property takes its value reader, so the typed forms below only hand on.

Condition equals(ValueReader option, Slots slots, const char* literal);
Condition oneOf(ValueReader option, Slots slots, std::initializer_list<const char*> literals);
Condition isTrue(ValueReader flag, Slots slots);

// An option equals a literal, without regard to case.
template <class E>
Condition equals(const Ref<E>& option, const char* literal) {
  return equals(option.value(), option.slots(), literal);
}

// An option is one of the literals, without regard to case: oneOf(VALIDPHASES, {"Liquid-Only",
// "Vapor-Only"}).
template <class E>
Condition oneOf(const Ref<E>& option, std::initializer_list<const char*> literals) {
  return oneOf(option.value(), option.slots(), literals);
}

// A logical parameter (or any value read as a logical).
template <class E>
Condition isTrue(const Ref<E>& flag) {
  return isTrue(flag.value(), flag.slots());
}

// A port (or a multiport's connection port) is connected: the flag the host keeps on every port.
template <class P>
requires std::is_base_of_v<QZ_PortType, P> Condition connected(const Ref<P>& port) {
  return isTrue(port->*&QZ_PortType::IsConnected);
}

namespace detail {
template <class R>
void* dereferenceOf(void* r) {
  return static_cast<R*>(r)->Dereference();
}
}  // namespace detail

// A global-structure reference names no structure: the value of the structure it dereferences to is
// the empty text.
Condition namesNoStructure(ValueReader structureValue, Slots slots);
template <class R>
requires std::is_base_of_v<QZ_GlobalStructureRefBase, R> Condition namesNoStructure(const Ref<R>& reference) {
  const Ref<QZ_StructureType> structure(reference.walk()->call(&detail::dereferenceOf<R>), reference.slots());
  return namesNoStructure(structure.value(), reference.slots());
}

// The referenced element is there when the statement runs. A missing one is recorded by the host, as
// every lookup is, so a statement guarded by this test is skipped with one record of why.
Condition exists(path::PathPtr walk, Slots slots);
template <class E>
Condition exists(const Ref<E>& element) {
  return exists(element.walk(), element.slots());
}

// A set holds a literal, without regard to case: "Vapor" in AVSET is contains(AVSET, "Vapor").
Condition contains(SetSource set, const char* literal);
// A set holds the current element of a text loop, without regard to case.
Condition contains(SetSource set, TextIndex element);
// A set is not empty: it differs from the empty set value.
Condition notEmpty(SetSource set);
Condition isEmpty(SetSource set);
// Two sets differ (as the host's set values compare).
Condition differs(SetSource a, SetSource b);

// A number read at the time of the call, compared with a constant.
class Number {
 public:
  template <class F>
  requires Reader<F, Number, double> Number(F f, Slots slots = {}) : m_read(std::move(f)), m_slots(slots) {}
  double operator()(const Context& c) const { return m_read(c); }
  const Slots& slots() const { return m_slots; }

 private:
  Fn<double> m_read;
  Slots m_slots;
};
Number numberOf(ValueReader property, Slots slots);
template <class E>
Number numberOf(const Ref<E>& property) {
  return numberOf(property.value(), property.slots());
}
Number sizeOf(SetSource set);
Number numberOf(IntIndex i);
Condition operator>(Number n, double x);
Condition operator>=(Number n, double x);
Condition operator<(Number n, double x);
Condition operator==(Number n, double x);
Condition operator!=(Number n, double x);

// Tests joined left to right, stopping at the first that decides.
Condition operator&&(Condition a, Condition b);
Condition operator||(Condition a, Condition b);
Condition operator!(Condition a);

// ---- sets ------------------------------------------------------------------------------------------

// The component set of the object stating its equations.
SetSource components();
// A copy of a, intersected in place with b: the elements of a that b holds, in a's order.
SetSource intersect(SetSource a, SetSource b);
// A copy of a without the elements of b.
SetSource without(SetSource a, SetSource b);
// A copy of a with the elements of b appended that a does not hold yet: {"0"} joined with KEYCOMPS.
SetSource unite(SetSource a, SetSource b);
// The integers 1..n, n read at the time of the call; a count beyond the host's set bound builds no
// range, and the statement that asked for it is not made (upToCount).
SetSource range(Fn<int> n);
// The integers 1..n, n the current value of a property: {1..NRXNCFG}. count reaches the property as
// the host's containable, to name it when the count is refused.
SetSource range(path::PathPtr count, Slots slots);
template <class E>
SetSource range(const Ref<E>& n) {
  return range(n.containable(), n.slots());
}
// The set a set-building routine of the object returns (CollectOutletPhases), called when the
// statement runs; a copy, since the routine refills its one result on its next call.
template <class M>
SetSource built(QZ_SetValue* (M::*routine)()) {
  return SetSource([routine](const Context& c) -> VXValue { return *(self<M>().find(c)->*routine)(); });
}
// The integers 1..i, i the current element of an outer loop: {1..i}.
SetSource range(IntIndex i);
// The same for a routine that builds its set for the current element of a loop
// (CollectReactants1(i)).
template <class M>
SetSource built(QZ_SetValue* (M::*routine)(int), IntIndex i) {
  return SetSource(
      [routine, i](const Context& c) -> VXValue { return *(self<M>().find(c)->*routine)(i.value(c)); },
      Slots(i.slot));
}
// The same for two loops' current elements (CollectGlhhwAdsorptionComponents(i, k)).
template <class M>
SetSource built(QZ_SetValue* (M::*routine)(int, int), IntIndex i, IntIndex j) {
  return SetSource(
      [routine, i, j](const Context& c) -> VXValue {
        return *(self<M>().find(c)->*routine)(i.value(c), j.value(c));
      },
      Slots(i.slot) + Slots(j.slot));
}
template <class M>
SetSource built(QZ_SetValue* (M::*routine)(const char*), TextIndex i) {
  return SetSource(
      [routine, i](const Context& c) -> VXValue { return *(self<M>().find(c)->*routine)(i.value(c)); },
      Slots(i.slot));
}
// A copy of a set without one element, written as text: "" from a string set, "0" from an integer set.
SetSource removing(SetSource set, const char* element);
// A copy of a set with or without the current element of an integer loop: NRXN + r, NRXN - r.
SetSource adding(SetSource set, IntIndex i);
SetSource removing(SetSource set, IntIndex i);
// An integer set literal such as {1}: "1\"".
SetSource integers(const char* literal);
// A string set literal.
SetSource strings(const char* literal);
// The one-element string set of a property's current text, {WATERID}; empty when the property is
// missing.
SetSource singleton(ValueReader property, Slots slots);
template <class E>
SetSource singleton(const Ref<E>& property) {
  return singleton(property.value(), property.slots());
}
// The one-element string set of the current element of a text loop, {m}.
SetSource singleton(TextIndex element);

// Loops of lists and statements.
inline LoopSpec over(IntIndex i, SetSource set) { return LoopSpec{i.slot, false, std::move(set)}; }
inline LoopSpec over(TextIndex i, SetSource set) { return LoopSpec{i.slot, true, std::move(set)}; }

// The current element of an integer loop as a term.
Expr index(IntIndex i);

}  // namespace decl
