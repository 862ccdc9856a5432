// Routines of "QZPropMod" that compute their outputs from their own formulas (the others keep the
// placeholder model). Each lives in its own file; the library's table names them.
#pragma once
#include "routines/kernel/components.h"
#include "routines/kernel/dual.h"
#include "routines/kernel/routine_arguments.h"

namespace qz_routines {

void equilibriumRelation(RoutineArguments& a);  // VX55IF_spykxD
void murphreeRelation(RoutineArguments& a);     // VX55IF_spykx_murphreeD

}  // namespace qz_routines
