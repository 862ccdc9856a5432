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
    declareReactionLinks(p);
    declareUserReactionsAndTotals(p);
    declareDisengagement(p);
    return p;
  }();
  return program;
}
