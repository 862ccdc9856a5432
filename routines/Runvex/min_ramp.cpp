// VX55IF_spminrmp: the pressure drop actually taken. The specified drop, but never more than the
// pressure stands above its lower limit, so that the outlet pressure P - drop stays at or above P_MIN;
// no drop at all once the pressure is at or below the limit.
#include "routines/Runvex/runvex_models.h"

namespace qz_routines {

void minRamp(RoutineArguments& a) {
  evaluateWithDerivatives(a, [](const RoutineArguments&, const std::vector<Dual>& x, std::vector<Dual>& out) {
    const Dual &specified = x[0], &pressure = x[1], &lowest = x[2];
    const Dual available = pressure - lowest;
    if (available.v <= 0.0)
      out[0] = Dual(0.0);
    else
      out[0] = specified.v < available.v ? specified : available;
    return true;
  });
}

}  // namespace qz_routines
