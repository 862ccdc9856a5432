// Routines of "pbx" that compute their outputs from ideal behaviour and the component data the host
// hands them (host/component_data.h); the others keep the placeholder model. Each lives in its own
// file; the library's table names them.
#pragma once
#include <cstdint>

#include "routines/kernel/components.h"
#include "routines/kernel/dual.h"
#include "routines/kernel/routine_arguments.h"

namespace qz_routines {

void molarWeights(RoutineArguments& a);    // VX55IF_gpizw0
void vapourDensity(RoutineArguments& a);   // VX55IF_gpidvmx
void flashTV(RoutineArguments& a);         // VX55IF_gpi2tv
void molarWeight(RoutineArguments& a);     // VX55IF_gpi0wx
void vapourEnthalpy(RoutineArguments& a);  // VX55IF_gpidvhx
void liquidEnthalpy(RoutineArguments& a);  // VX55IF_gpidlhx
void kValues(RoutineArguments& a);         // VX55IF_gpid0kx

// the two-phase flash at given pressure and the rate models' component properties
void flashTP(RoutineArguments& a);            // VX55IF_gpi2fe
void vapourPressures(RoutineArguments& a);    // VX55IF_gpizp0
void liquidFugacities(RoutineArguments& a);   // VX55IF_gpidlfu
void idealCoefficients(RoutineArguments& a);  // VX55IF_gpilax, VX55IF_gpidvfu

}  // namespace qz_routines
