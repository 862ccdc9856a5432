// The reactor's equations, as one statement tree for registration and emission alike: the areas of
// its tables in emission order.
#include "models/reactor/equations/reactor_equations.h"

#include "models/equations/equations.h"
#include "models/reactor/vorta3.h"

const decl::Program& QZ_VORTA3::EquationProgram() {
  static const decl::Program program = [] {
    using namespace vorta3::reactor_equations;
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
    p.when(!decl::equals(decl::member(&QZ_VORTA3::POLYMER_IN_PRODUCT), "No"), [&] {
      p.when(decl::isEmpty(decl::member(&QZ_VORTA3::SITES).set()), [&] {
         declareFreeRadicalLinks(p);
         declareOutletPolymerAttributes(p);
       }).otherwise([&] {
        declareSiteBalances(p);
        declareSiteRates(p);
        declareOutletSiteAttributes(p);
      });
      declarePolymerAverages(p);
      declareChainLengthDistribution(p);
    });
    return p;
  }();
  return program;
}
