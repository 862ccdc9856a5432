// VX55IF_gpid0kx: Raoult K-values of an ideal mixture, K = Psat(T) / P with Antoine vapour pressures;
// the compositions do not enter. A pressure at or below 0 is outside the domain.
#include <cmath>

#include "routines/pbx/pbx_models.h"

namespace qz_routines {

void kValues(RoutineArguments& a) {
  if (a.mode() == 1 || a.mode() == 2) return;
  Components components;
  if (!components.read(a, a.outputValues())) {
    a.fail(kStatusNoComponentData);
    return;
  }
  evaluateWithDerivatives(a,
                          [](const RoutineArguments& a, const std::vector<Dual>& x, std::vector<Dual>& out) {
                            Components components;
                            components.read(a, a.outputValues());
                            if (!(x[1].v > 0.0)) return false;
                            for (int64_t k = 0; k < a.outputValues(); ++k) {
                              out[k] = raoultK(components, k, x[0], x[1]);
                              if (!std::isfinite(out[k].v)) return false;
                            }
                            return true;
                          });
}

}  // namespace qz_routines
