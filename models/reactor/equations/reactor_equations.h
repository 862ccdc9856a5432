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
