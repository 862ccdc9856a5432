// Routines of "Tidewell" that compute their outputs from their own formulas (the others keep the
// placeholder model). Each lives in its own file; the library's table names them.
#pragma once
#include "routines/kernel/dual.h"
#include "routines/kernel/routine_arguments.h"

namespace qz_routines {

void ramp(RoutineArguments& a);  // VX55IF_spramp

}  // namespace qz_routines
