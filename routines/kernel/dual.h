// A number carrying its derivative along one direction (forward-mode differentiation). A routine that
// writes its formula once over Dual gets derivatives that belong to that very formula: evaluateWith-
// Derivatives runs the formula for the values, then once per numeric input with that input's tangent
// set to 1.
#pragma once
#include <cmath>
#include <string_view>
#include <vector>

#include "routines/kernel/routine_arguments.h"

namespace qz_routines {

struct Dual {
  double v = 0.0;  // value
  double d = 0.0;  // derivative along the chosen input
  Dual() = default;
  Dual(double value, double derivative = 0.0) : v(value), d(derivative) {}
};

inline Dual operator+(Dual a, Dual b) { return {a.v + b.v, a.d + b.d}; }
inline Dual operator-(Dual a, Dual b) { return {a.v - b.v, a.d - b.d}; }
inline Dual operator-(Dual a) { return {-a.v, -a.d}; }
inline Dual operator*(Dual a, Dual b) { return {a.v * b.v, a.d * b.v + a.v * b.d}; }
inline Dual operator/(Dual a, Dual b) { return {a.v / b.v, (a.d * b.v - a.v * b.d) / (b.v * b.v)}; }
inline Dual sqrt(Dual a) {
  const double r = std::sqrt(a.v);
  return {r, a.d == 0.0 ? 0.0 : a.d / (2.0 * r)};
}
inline Dual log(Dual a) { return {std::log(a.v), a.d / a.v}; }
inline Dual log1p(Dual a) { return {std::log1p(a.v), a.d / (1.0 + a.v)}; }
inline Dual acos(Dual a) { return {std::acos(a.v), a.d == 0.0 ? 0.0 : -a.d / std::sqrt(1.0 - a.v * a.v)}; }
inline Dual asin(Dual a) { return {std::asin(a.v), a.d == 0.0 ? 0.0 : a.d / std::sqrt(1.0 - a.v * a.v)}; }
inline Dual asinh(Dual a) { return {std::asinh(a.v), a.d / std::sqrt(1.0 + a.v * a.v)}; }
inline Dual sin(Dual a) { return {std::sin(a.v), a.d * std::cos(a.v)}; }
inline Dual cos(Dual a) { return {std::cos(a.v), -a.d * std::sin(a.v)}; }

// The routine's inputs as duals (a text reads as 0 and is found through its index with a.text) and
// room for its outputs. The formula returns false when the inputs lie outside its domain.
using DualFormula = bool (*)(const RoutineArguments& a, const std::vector<Dual>& x, std::vector<Dual>& out);

// Status a routine leaves when its inputs lie outside the formula's domain (a zero divisor, an
// unknown vessel type, a temperature cross).
inline constexpr int64_t kStatusOutsideDomain = -3;

// Outputs from the formula and, in mode 4, the derivative of every output by every numeric input.
// The pre-call and post-call modes leave everything as it is.
void evaluateWithDerivatives(RoutineArguments& a, DualFormula formula);

}  // namespace qz_routines
