// VX55IF_spvtvol: the volume of the whole vessel from its length, diameter and head type.
#include "routines/Runvex/runvex_models.h"
#include "routines/Runvex/vessel.h"

namespace qz_routines {

void vesselVolume(RoutineArguments& a) {
  evaluateWithDerivatives(
      a, [](const RoutineArguments& args, const std::vector<Dual>& x, std::vector<Dual>& out) {
        vessel::Head head;
        if (!vessel::headOf(args.text(2), head) || x[0].v < 0.0 || x[1].v < 0.0) return false;
        out[0] = vessel::totalVolume(head, x[0], x[1]);
        return true;
      });
}

}  // namespace qz_routines
