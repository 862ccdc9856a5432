// TEKMO13_spPow: the power term of a rate's driving force, y = max(c, eps)^e from the concentration c,
// the exponent e and the floor eps. The larger of c and eps carries the derivative (c on a tie); a
// base at or below 0 is outside the domain.
#include <cmath>

#include "routines/Runvex/runvex_models.h"

namespace qz_routines {

void power(RoutineArguments& a) {
  evaluateWithDerivatives(a, [](const RoutineArguments&, const std::vector<Dual>& x, std::vector<Dual>& out) {
    const Dual& base = x[0].v >= x[2].v ? x[0] : x[2];
    const Dual& exponent = x[1];
    if (!(base.v > 0.0)) return false;
    const double y = std::pow(base.v, exponent.v);
    out[0] = Dual(y, y * (exponent.d * std::log(base.v) + exponent.v * base.d / base.v));
    return std::isfinite(y);
  });
}

}  // namespace qz_routines
