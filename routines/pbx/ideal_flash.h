// What the two-phase flashes of an ideal mixture share, whatever they are given: the phases that a
// feed z splits into at vapour fraction VF with K-values K,
//   x_i = z_i / (1 + VF (K_i - 1)),   y_i = K_i x_i,
// and the phases' molar enthalpies from the ideal gas at 25 C: vapour sum y cp (T - 25), liquid
// sum x (cp (T - 25) - hvap). Written over any number type, so a flash can carry derivatives (Dual)
// or not (double).
#pragma once
#include <cstdint>
#include <vector>

#include "routines/kernel/components.h"

namespace qz_routines {

template <class Number>
void splitPhases(const std::vector<Number>& z, const std::vector<Number>& k, Number vf,
                 std::vector<Number>& x, std::vector<Number>& y) {
  x.resize(z.size());
  y.resize(z.size());
  for (size_t i = 0; i < z.size(); ++i) {
    x[i] = z[i] / (Number(1.0) + vf * (k[i] - Number(1.0)));
    y[i] = k[i] * x[i];
  }
}

template <class Number>
Number vapourEnthalpyOf(const Components& components, Number t, const std::vector<Number>& y) {
  const Number rise = t - Number(tekmo::kReferenceTemperature);
  Number sum(0.0);
  for (size_t i = 0; i < y.size(); ++i)
    sum = sum + y[i] * Number(components.get(static_cast<int64_t>(i), tekmo::kVapourHeatCapacity)) * rise;
  return sum;
}

template <class Number>
Number liquidEnthalpyOf(const Components& components, Number t, const std::vector<Number>& x) {
  const Number rise = t - Number(tekmo::kReferenceTemperature);
  Number sum(0.0);
  for (size_t i = 0; i < x.size(); ++i) {
    const auto k = static_cast<int64_t>(i);
    sum = sum + x[i] * (Number(components.get(k, tekmo::kVapourHeatCapacity)) * rise -
                        Number(components.get(k, tekmo::kHeatOfVaporisation)));
  }
  return sum;
}

}  // namespace qz_routines
