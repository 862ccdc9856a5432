// VX55IF_gpizw0: the molar weight of every component of the list.
#include "routines/pbx/pbx_models.h"

namespace qz_routines {

void molarWeights(RoutineArguments& a) {
  if (a.mode() == 1 || a.mode() == 2) return;
  Components components;
  if (!components.read(a, a.outputValues())) {
    a.fail(kStatusNoComponentData);
    return;
  }
  for (int64_t k = 0; k < a.outputValues(); ++k) a.setOutput(k, components.get(k, tekmo::kMolarWeight));
}

}  // namespace qz_routines
