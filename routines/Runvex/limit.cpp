// VX55IF_splim: a value held within a lower and an upper limit. Limits in the wrong order are outside
// the domain.
#include "routines/Runvex/runvex_models.h"

namespace qz_routines {

void limit(RoutineArguments& a) {
  evaluateWithDerivatives(a, [](const RoutineArguments&, const std::vector<Dual>& x, std::vector<Dual>& out) {
    const Dual &value = x[0], &lower = x[1], &upper = x[2];
    if (lower.v > upper.v) return false;
    out[0] = value.v < lower.v ? lower : value.v > upper.v ? upper : value;
    return true;
  });
}

}  // namespace qz_routines
