// VX55IF_spphasef: the factor of a phase that may vanish, 1 + fraction x factor. It is 1 whenever one
// of the pair is 0, which is what the submodels ask of it: each phase's pair, held at a common output
// of 1, lets either the phase's fraction or its factor vanish.
#include "routines/Runvex/runvex_models.h"

namespace qz_routines {

void phaseFactor(RoutineArguments& a) {
  evaluateWithDerivatives(a, [](const RoutineArguments&, const std::vector<Dual>& x, std::vector<Dual>& out) {
    out[0] = Dual(1.0) + x[0] * x[1];
    return true;
  });
}

}  // namespace qz_routines
