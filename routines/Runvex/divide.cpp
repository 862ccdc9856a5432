// VX55IF_spdivi: the ratio of two quantities, a / b; a zero divisor is outside the domain.
#include "routines/Runvex/runvex_models.h"

namespace qz_routines {

void divide(RoutineArguments& a) {
  evaluateWithDerivatives(a, [](const RoutineArguments&, const std::vector<Dual>& x, std::vector<Dual>& out) {
    if (x[1].v == 0.0) return false;
    out[0] = x[0] / x[1];
    return true;
  });
}

}  // namespace qz_routines
