// VX55IF_splevv and VX55IF_spwav: the volume and the wetted wall area (heads included) of the vessel up
// to a level, from the level, length, diameter, vessel type and head type.
#include "routines/Runvex/runvex_models.h"
#include "routines/Runvex/vessel.h"

namespace qz_routines {

namespace {

// Reads the vessel from the inputs and measures it up to the level.
template <Dual (*Measure)(const vessel::Shape&, Dual)>
bool upToLevel(const RoutineArguments& args, const std::vector<Dual>& x, std::vector<Dual>& out) {
  vessel::Shape shape{.length = x[1], .diameter = x[2]};
  if (!vessel::orientationOf(args.text(3), shape.vertical) || !vessel::headOf(args.text(4), shape.head) ||
      x[1].v < 0.0 || x[2].v <= 0.0)
    return false;
  out[0] = Measure(shape, x[0]);
  return true;
}

}  // namespace

void levelVolume(RoutineArguments& a) { evaluateWithDerivatives(a, upToLevel<vessel::liquidVolume>); }
void wettedArea(RoutineArguments& a) { evaluateWithDerivatives(a, upToLevel<vessel::wettedArea>); }

}  // namespace qz_routines
