/*
 * Takes the host's real array as one record per component and computes Antoine vapour pressures
 * and K-values from it; the other functions rely on read having returned true.
 */
#include "routines/kernel/components.h"

#include <cmath>

namespace qz_routines {

bool Components::read(const RoutineArguments& a, int64_t n) {
  const int64_t count = a.hostRealCount();
  m_reals = a.hostReals();
  // One count word precedes the records, so two components need exactly 1 + 2 * kComponentWords
  // words.
  if (!m_reals || count < 1 || m_reals[0] != static_cast<double>(n) ||
      count != 1 + n * tekmo::kComponentWords)
    return false;
  for (int64_t k = 0; k < n; ++k)
    if (get(k, tekmo::kKnown) != 1.0) return false;
  return true;
}

double Components::vapourPressure(int64_t k, double t) const {
  return std::pow(10.0, get(k, tekmo::kAntoineA) - get(k, tekmo::kAntoineB) / (t + get(k, tekmo::kAntoineC)));
}

Dual raoultK(const Components& components, int64_t k, Dual t, Dual p) {
  const double b = components.get(k, tekmo::kAntoineB), shifted = t.v + components.get(k, tekmo::kAntoineC);
  const double psat = components.vapourPressure(k, t.v);
  // The temperature slope is psat ln(10) B / (T + C)^2; the Dual division then adds the pressure
  // part.
  return Dual(psat, psat * std::log(10.0) * b / (shifted * shifted) * t.d) / p;
}

}  // namespace qz_routines
