// The reactor's equation statements, one function per area of its tables; each declares its
// statements, in emission order, into the reactor's one program.
#pragma once
#include "models/equations/program.h"

namespace vorta3::reactor_equations {

// Links to the phase-property, flash, user-reaction and fire-load elements; fire and total heat.
void declareSubmodelLinks(decl::Program& p);
// Outlet-flash links, inlet dummies, mass holdups and the initialisation's inlet mixing.
void declareOutletFlashAndMixing(decl::Program& p);
// Component balances and the holdup relations beside them.
void declareComponentBalances(decl::Program& p);
// Phase volumes and holdups, volume overflow, residence times, densities and concentrations.
void declareVolumesAndDensities(decl::Program& p);
// Catalyst deactivation, the bubble-point vent and the outlets' pressures, SLIP and temperatures.
void declareDeactivationVentAndOutletPorts(decl::Program& p);
// The outlets' compositions, enthalpies and molar volumes.
void declareOutletStates(decl::Program& p);
// The state a feed connection carries back when its flow reverses.
void declareReverseFlow(decl::Program& p);
// The vessel volume, the liquid volumes from the levels, the distribution points and the catalyst
// mass outflow.
void declareVesselAndCatalystOutflow(decl::Program& p);
// Without polymer: the catalyst attributes, when a feed carries catalyst.
void declareCatalystAttributes(decl::Program& p);
// With polymer: the bubble point of the venting liquid and the surface tensions with disengagement.
void declarePolymerBubbleAndSurfaceTension(decl::Program& p);
// The polymer mass outflow and the moments of the phase case's element.
void declarePolymerOutflowAndMoments(decl::Program& p);
// The polymer reaction rates and reaction volume, when reactions are on.
void declarePolymerReactionVolume(decl::Program& p);
// Without catalyst sites: the polymer attributes' balances or initial values, and their holdups.
void declareSiteFreePolymerAttributes(decl::Program& p);
// The polymer reaction procedure over the reacting phase, or zero rates without reactions listed.
void declarePolymerRateProcedure(decl::Program& p);
// The component and scalar attribute rates held at zero when no free-radical structure is named.
void declareFreeRadicalZeroRates(decl::Program& p);

}  // namespace vorta3::reactor_equations
