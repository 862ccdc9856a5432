// The reactor's equations, as one statement tree for registration and emission alike: the areas of
// its tables in emission order.
#include "models/reactor/equations/reactor_equations.h"

#include "declarations/equations/equations.h"
#include "models/reactor/equations/reactor_terms.h"
#include "models/reactor/vorta3.h"

namespace {

using namespace vorta3::reactor_equations;

// The polymer section, in place of the catalyst attributes, to the reactor's last statement.
void declarePolymerSection(decl::Program& p) {
  declarePolymerBubbleAndSurfaceTension(p);
  declarePolymerOutflowAndMoments(p);
  declarePolymerReactionVolume(p);
  p.when(decl::isEmpty(setOf(&R::SITES)), [&] {
     declareSiteFreePolymerAttributes(p);
     declarePolymerRates(p);
     declareFreeRadicalLinks(p);
     declareOutletPolymerAttributes(p);
   }).otherwise([&] {
    declareSiteBalances(p);
    declareSiteRates(p);
    declareOutletSiteAttributes(p);
  });
  declarePolymerAverages(p);
  declareChainLengthDistribution(p);
}

}  // namespace

const decl::Program& QZ_VORTA3::EquationProgram() {
  static const decl::Program program = [] {
    decl::Program p;
    declareSubmodelLinks(p);
    declareOutletFlashAndMixing(p);
    declareComponentBalances(p);
    declareVolumesAndDensities(p);
    declareOutletsSinglePhase(p);
    declareOutletsVapourLiquid(p);
    declareEnergyBalance(p);
    declareHeatingCooling(p);
    declareVesselHeatAndBed(p);
    declareReactionLinks(p);
    declareUserReactionsAndTotals(p);
    declareDisengagement(p);
    declareDeactivationVentAndOutletPorts(p);
    declareOutletStates(p);
    declareReverseFlow(p);
    declareVesselAndCatalystOutflow(p);
    // Without polymer the catalyst attributes are the last statements.
    p.when(is(&R::POLYMER_IN_PRODUCT, "No"), [&] { declareCatalystAttributes(p); }).otherwise([&] {
      declarePolymerSection(p);
    });
    return p;
  }();
  return program;
}
