// Guard tests and loop sets of declarations, evaluated when the interpretation reaches them.
#pragma once
#include <string>

#include "models/equations/refs.h"

namespace decl {

// ---- tests ----------------------------------------------------------------------------------------

// An option equals a literal, without regard to case.
template <class E>
Condition equals(const Ref<E>& option, const char* literal) {
  auto value = option.value();
  return [value, literal](const Context& c) { return VXValue::CompareCI(literal, value(c).String()) == 0; };
}

// An option is one of the elements of a set literal ("A\"B\"").
template <class E>
Condition oneOf(const Ref<E>& option, const char* literal) {
  auto value = option.value();
  return [value, literal](const Context& c) { return (QZ_StrSetValue(literal) >= value(c).String()) != 0; };
}

// A logical parameter (or any value read as a logical).
template <class E>
Condition isTrue(const Ref<E>& flag) {
  auto value = flag.value();
  return [value](const Context& c) { return value(c).Logical(); };
}

// A set is not empty: it differs from the empty set value.
inline Condition notEmpty(SetSource set) {
  return [set](const Context& c) { return set(c) != QZ_SetValue(vt::Set); };
}
inline Condition isEmpty(SetSource set) {
  return [set](const Context& c) { return set(c) == QZ_SetValue(vt::Set); };
}

// A number read at the time of the call, compared with a constant.
class Number {
 public:
  template <class F>
    requires std::is_invocable_r_v<double, F, const Context&>
  Number(F f) : m_read(std::move(f)) {}
  double operator()(const Context& c) const { return m_read(c); }

 private:
  std::function<double(const Context&)> m_read;
};
template <class E>
Number numberOf(const Ref<E>& property) {
  auto value = property.value();
  return [value](const Context& c) { return value(c).Real(); };
}
inline Number sizeOf(SetSource set) {
  return [set](const Context& c) { return static_cast<double>(set(c).SetSize()); };
}
inline Number numberOf(IntIndex i) {
  return [i](const Context& c) { return static_cast<double>(i.value(c)); };
}
inline Condition operator>(Number n, double x) { return [n, x](const Context& c) { return n(c) > x; }; }
inline Condition operator>=(Number n, double x) { return [n, x](const Context& c) { return n(c) >= x; }; }
inline Condition operator<(Number n, double x) { return [n, x](const Context& c) { return n(c) < x; }; }
inline Condition operator==(Number n, double x) { return [n, x](const Context& c) { return n(c) == x; }; }
inline Condition operator!=(Number n, double x) { return [n, x](const Context& c) { return n(c) != x; }; }

// Tests joined left to right, stopping at the first that decides.
inline Condition operator&&(Condition a, Condition b) {
  return [a, b](const Context& c) { return a(c) && b(c); };
}
inline Condition operator||(Condition a, Condition b) {
  return [a, b](const Context& c) { return a(c) || b(c); };
}
inline Condition operator!(Condition a) {
  return [a](const Context& c) { return !a(c); };
}

// ---- sets ------------------------------------------------------------------------------------------

// The component set of the object stating its equations.
inline SetSource components() {
  return [](const Context& c) -> VXValue { return c.model->ComponentList.fv(); };
}
// A copy of a, intersected in place with b: the elements of a that b holds, in a's order.
inline SetSource intersect(SetSource a, SetSource b) {
  return [a, b](const Context& c) -> VXValue {
    QZ_StrSetValue s(a(c));
    s *= b(c);
    return s;
  };
}
// A copy of a without the elements of b.
inline SetSource without(SetSource a, SetSource b) {
  return [a, b](const Context& c) -> VXValue {
    QZ_StrSetValue s(a(c));
    s -= b(c);
    return s;
  };
}
// The integers 1..n, n read at the time of the call.
inline SetSource range(std::function<int(const Context&)> n) {
  return [n](const Context& c) -> VXValue { return QZ_IntSetValue(1, n(c)); };
}
// An integer set literal such as {1}: "1\"".
inline SetSource integers(const char* literal) {
  return [literal](const Context&) -> VXValue { return QZ_IntSetValue(literal); };
}
// A string set literal.
inline SetSource strings(const char* literal) {
  return [literal](const Context&) -> VXValue { return QZ_StrSetValue(literal); };
}

// Loops of lists and statements.
inline LoopSpec over(IntIndex i, SetSource set) { return LoopSpec{i.slot, false, std::move(set)}; }
inline LoopSpec over(TextIndex i, SetSource set) { return LoopSpec{i.slot, true, std::move(set)}; }

// The current element of an integer loop as a term.
Expr index(IntIndex i);

}  // namespace decl
