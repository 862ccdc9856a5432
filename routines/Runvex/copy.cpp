// VX55IF_spcopy1: the output is the input. Its procedure takes no derivatives from the routine.
#include "routines/Runvex/runvex_models.h"

namespace qz_routines {

void copy(RoutineArguments& a) {
  evaluateWithDerivatives(a, [](const RoutineArguments&, const std::vector<Dual>& x, std::vector<Dual>& out) {
    out[0] = x[0];
    return true;
  });
}

}  // namespace qz_routines
