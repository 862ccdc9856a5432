// The arithmetic of the procedure engine's derivative rows (procedure_rows.cpp): the forward step of
// a finite difference, the clamped column entry and the bounds of a solver variable.
#pragma once
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "host/properties.h"

namespace qz_procedure_rows {

// Largest magnitude of a finite-difference entry: the double nearest 1.79769313486231e308.
inline constexpr double kClamp = std::bit_cast<double>(uint64_t{0x7FEFFFFFFFFFFFE2});
static_assert(kClamp == 1.79769313486231e308);

struct Step {
  double h;  // the step
  double t;  // the perturbed value
};

// The forward step for a value x within [lower, upper]: 1e-6, relative above a magnitude of 1; turned
// round when x + h leaves the bounds; the bound with more room (the upper one on a tie) when both
// trial points are outside.
inline Step FiniteDifferenceStep(double x, double lower, double upper) {
  auto outside = [&](double t) { return lower > t || t > upper; };
  double h = std::fabs(x) > 1.0 ? 1e-6 * std::fabs(x) : 1e-6;
  double t = x + h;
  if (outside(t)) {
    h = -h;
    t = x + h;
    if (outside(t)) {
      if (upper - x >= x - lower) {
        t = upper;
        h = upper - x;
      } else {
        t = lower;
        h = lower - x;
      }
    }
  }
  return {h, t};
}

// The entry of a column for an output change delta over the step h, clamped to +-kClamp. A step of 0
// (both bounds at the value) gives 0: there is no difference to take.
inline double ColumnEntry(double delta, double h) {
  if (h == 0.0) return 0.0;
  if (std::fabs(h) > 1.0 || std::fabs(delta) <= std::fabs(h) * kClamp) return -delta / h;
  return ((h < 0) == (delta < 0)) ? -kClamp : kClamp;
}

// Bounds of a solver variable; unbounded when the variable has none.
inline double LowerBound(const QZ_VarParamProp* var) {
  if (auto* real = dynamic_cast<const QZ_REALVARIABLE*>(var)) return real->QZ_LOWERValue();
  return -std::numeric_limits<double>::infinity();
}
inline double UpperBound(const QZ_VarParamProp* var) {
  if (auto* real = dynamic_cast<const QZ_REALVARIABLE*>(var)) return real->QZ_UPPERValue();
  return std::numeric_limits<double>::infinity();
}

}  // namespace qz_procedure_rows
