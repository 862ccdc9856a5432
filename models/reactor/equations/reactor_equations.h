// The reactor's equation statements, one function per area of its tables; each declares its
// statements, in emission order, into the reactor's one program.
#pragma once
#include "declarations/equations/program.h"

namespace vorta3::reactor_equations {

// Links to the phase-property, flash, user-reaction and fire-load elements; fire and total heat.
void declareSubmodelLinks(decl::Program& p);
// Outlet-flash links, inlet dummies, mass holdups and the initialisation's inlet mixing.
void declareOutletFlashAndMixing(decl::Program& p);
// Component balances and the holdup relations beside them.
void declareComponentBalances(decl::Program& p);
// Phase volumes and holdups, volume overflow, residence times, densities and concentrations.
void declareVolumesAndDensities(decl::Program& p);
// Outlet fractions, vent and overflow, product flows and pressure drop: the vapour-only, liquid-only
// and liquid-liquid cases, then the vapour-liquid cases.
void declareOutletsSinglePhase(decl::Program& p);
void declareOutletsVapourLiquid(decl::Program& p);
// Energy balance, internal energy and the specified heating duty.
void declareEnergyBalance(decl::Program& p);
// Heating and cooling duties, the solution mode and the cumulative duties and medium flows.
void declareHeatingCooling(decl::Program& p);
// Outer area, environment, internals and wall, heat streams, two-liquid mix, molar weights, catalyst.
void declareVesselHeatAndBed(decl::Program& p);
// Reaction-configuration links, custom-kinetics inputs, the total outlet flow and the true-component
// calculations.
void declareReactionLinks(decl::Program& p);
// User-reaction links, reaction totals, inlet pressure, head, mass fractions and void fraction.
void declareUserReactionsAndTotals(decl::Program& p);
// The disengagement switch and outlet phase fractions, with the DIERS swell models inside it.
void declareDisengagement(decl::Program& p);
// The DIERS swell models: declared by declareDisengagement inside its DIERS branch.
void declareDiersSwell(decl::Program& p);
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
// With reactions on: the polymer reaction procedure over the reacting phase, or zero rates when no
// reaction is listed; by equations with free-radical kinetics and no structure named, the component
// and scalar attribute rates at zero.
void declarePolymerRates(decl::Program& p);

// The end of the polymer section. Without catalyst sites: the free-radical element's links (its
// kinetics by equations; the segment rates at zero when no structure is named), then the polymer
// attributes of the outlets and the scaled moments.
void declareFreeRadicalLinks(decl::Program& p);
void declareOutletPolymerAttributes(decl::Program& p);
// With catalyst sites: the attribute balances and amounts, the site rates, then the outlets' site
// attributes and the site-summed moments.
void declareSiteBalances(decl::Program& p);
void declareSiteRates(decl::Program& p);
void declareOutletSiteAttributes(decl::Program& p);
// Either way: the chain-length averages, then the distribution while its switch is on.
void declarePolymerAverages(decl::Program& p);
void declareChainLengthDistribution(decl::Program& p);

}  // namespace vorta3::reactor_equations
