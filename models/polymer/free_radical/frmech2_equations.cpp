// The mechanism's equation program in its order, and the blocks over every component: the
// concentrations, the zero rates of the components without a role, the mass rates.
#include "models/polymer/free_radical/frmech2_equations.h"

namespace frmech2_equations {
namespace {

using namespace decl;

// The concentrations of every component, and a zero rate for each that takes no part: catalysts
// count as taking none.
void declareConcentrations(Program& p, const Indices& x) {
  const TextIndex j = x.j;
  p.loop(over(j, components()),
         [&] { p.eq("QZ_Eqn1", 139, at(&M::CONC, j) - ext(&M::X, j) * Expr(external(&M::RHOL))); });
  SetSource bystanders = components();
  for (QZ_STRINGSET FR::*role :
       {&FR::INISET, &FR::CINISET, &FR::MONSET, &FR::AGSET, &FR::INHSET, &FR::SOLSET})
    bystanders = without(std::move(bystanders), frSet(role));
  bystanders = without(std::move(bystanders), member(&M::POLYMER).set());
  p.loop(over(j, bystanders), [&] { p.eq("QZ_Eqn2", 140, single(ext(&M::RATES, j))); });
}

// The mass rate of every component.
void declareMassRates(Program& p, const Indices& x) {
  const TextIndex j = x.j;
  p.loop(over(j, components()),
         [&] { p.eq("QZ_Eqn74", 171, ext(&M::RI, j) - ext(&M::RATES, j) * ext(&M::MWS, j)); });
}

}  // namespace
}  // namespace frmech2_equations

const decl::Program& QZ_FRMECH2::EquationProgram() {
  static const decl::Program program = [] {
    using namespace frmech2_equations;
    decl::Program p;
    const Indices x(p);
    declareNeeds(p);
    declareConcentrations(p, x);
    declareRates(p, x);
    declareMoments(p, x);
    declareLiveMoments(p, x);
    declareAttributeRates(p, x);
    declareMassRates(p, x);
    declareDistribution(p, x);
    return p;
  }();
  return program;
}
