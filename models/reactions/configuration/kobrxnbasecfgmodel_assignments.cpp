// The base configuration model's starting values over the reactions and phases of its configuration,
// and the property option, which ends as the configuration's.
#include "declarations/assignments/program.h"
#include "models/reactions/configuration/kobrxnbasecfgmodel.h"

qz_long QZ_KOBRXNBASECFGMODEL::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_KOBRXNBASECFGMODEL::AssignmentStatements() {
  using namespace decl;
  using M = QZ_KOBRXNBASECFGMODEL;
  using Cfg = QZ_KOBRXNBASECFG;
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex r = p.textIndex(), ph = p.textIndex();
    const auto cfg = member(&M::IRXNCFG).structure();
    const auto reactions = (cfg->*&Cfg::RXNSET).set();
    const auto self = decl::self<M>();
    // The type's default upper bound of 1000 is too small for heats of reaction.
    p.loop(over(r, reactions),
           [&] { p.assign(1, self.at(&M::DHRXNREF, r)->*&QZ_REALVARIABLE::UPPER, val::real(10000.0)); });
    p.loop(over(r, reactions), [&] { p.assign(2, self.at(&M::DHRXNCORR, r), val::real(0.0)); });
    p.loop({over(ph, (cfg->*&Cfg::ACTIVEPHASE).set()), over(r, reactions)},
           [&] { p.assign(3, self.at(&M::DHRXNCORRPHASE, ph, r), val::real(0.0)); });
    p.assign(4, member(&M::PROPOPTION), val::text("Rigorous"));
    p.assign(5, member(&M::PROPOPTION), val::read(cfg->*&Cfg::PROPOPTION));
    return p;
  }();
  return program;
}
