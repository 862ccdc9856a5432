// VX55IF_spramp: a ramp between two points. Inputs: x, x1, x2, y1, y2; the output is y1 up to x1, y2
// from x2 on, and the straight line between them in between. With x1 = x2 the ramp is a step at x1.
#include "routines/Tidewell/tidewell_models.h"

namespace qz_routines {

void ramp(RoutineArguments& a) {
  evaluateWithDerivatives(a, [](const RoutineArguments&, const std::vector<Dual>& x, std::vector<Dual>& out) {
    const Dual &at = x[0], &x1 = x[1], &x2 = x[2], &y1 = x[3], &y2 = x[4];
    if (x1.v == x2.v) {
      out[0] = at.v < x1.v ? y1 : y2;
      return true;
    }
    const Dual share = (at - x1) / (x2 - x1);
    if (share.v <= 0.0)
      out[0] = y1;
    else if (share.v >= 1.0)
      out[0] = y2;
    else
      out[0] = y1 + (y2 - y1) * share;
    return true;
  });
}

}  // namespace qz_routines
