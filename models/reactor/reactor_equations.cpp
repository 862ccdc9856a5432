// The reactor's equations, as one statement tree for registration and emission alike: the areas of
// its tables in emission order.
#include "models/reactor/equations/reactor_equations.h"

#include "models/equations/equations.h"
#include "models/reactor/equations/reactor_terms.h"
#include "models/reactor/vorta3.h"

namespace {

using namespace vorta3::reactor_equations;

// The polymer section: it replaces the catalyst attributes and runs to the last statement.
void declarePolymerSection(decl::Program& p) {
  declarePolymerBubbleAndSurfaceTension(p);
  declarePolymerOutflowAndMoments(p);
  declarePolymerReactionVolume(p);
  p.when(decl::isEmpty(m(&R::SITES).set()), [&] {
     declareSiteFreePolymerAttributes(p);
     p.when(is(&R::DISABLEREACS, "No"), [&] {
       p.when(is(&R::POLMETHOD, "Procedure"), [&] {
          declarePolymerRateProcedure(p);
        }).elseIf(is(&R::POLMETHOD, "Equation") && is(&R::POLKINETICS, "Free-Radical"), [&] {
         p.when(decl::namesNoStructure(m(&R::OPENFR)), [&] {
            declareFreeRadicalZeroRates(p);
            // The segment attribute rates held at zero follow here.
          }).otherwise([] {
           // The links to the free-radical element follow here.
         });
       });
     });
     // The outlets' polymer attributes and the scaled attributes follow here.
   }).otherwise([] {
    // The statements of a polymer on catalyst sites follow here.
  });
  // The statements common to both follow here.
}

}  // namespace

const decl::Program& QZ_VORTA3::EquationProgram() {
  static const decl::Program program = [] {
    decl::Program p;
    declareSubmodelLinks(p);
    declareOutletFlashAndMixing(p);
    declareComponentBalances(p);
    declareVolumesAndDensities(p);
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
