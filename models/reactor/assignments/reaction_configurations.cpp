// Each reaction configuration's models point at the configuration the reactor names; a custom
// reaction that needs true-component concentrations, while the flash works with apparent ones,
// switches on the reactor's calculation for the liquid phases it names.
#include "declarations/assignments/program.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

using namespace decl;
using R = QZ_VORTA3;

void declareReactionConfigurations(AssignmentProgram& p) {
  p.assign(520, member(&R::NRXNCFG), val::integer(0));

  const IntIndex i = p.intIndex();
  const TextIndex r = p.textIndex();
  const auto configuration = self<R>().at(&R::IRXNCFG, i);
  const auto reactionModel = self<R>().at(&R::IRXNMODEL, i);
  // The count in force after 520 (a user's value stands).
  p.loop(over(i, range(member(&R::NRXNCFG))), [&] {
    p.assign(521, dereferenced(self<R>().at(&R::IRXNCFGMODEL, i)->*&QZ_KOBRXNBASECFGMODEL::IRXNCFG),
             val::structureName(configuration));
    p.assign(522, dereferenced(reactionModel->*&QZ_KOBRXNBASEMODEL::IRXNCFG),
             val::structureName(configuration));
    p.assign(523, reactionModel->*&QZ_KOBRXNBASEMODEL::ICFG, val::integer(i));

    const auto named = configuration.structure();
    p.loop(over(r, (named->*&QZ_KOBRXNBASECFG::RXNSET).set()), [&] {
      const auto parameters = named.at(&QZ_KOBRXNCFG::RXNPARAM, r);
      const auto custom = parameters.at(&QZ_KOBRXNPARAMUNION::CUSTOM, 1);
      // The flags are only ever switched on here.
      p.when(equals(parameters->*&QZ_RXNCLSDEFSTRUCT::RXNCLASS, "Custom") &&
                 isTrue(custom->*&QZ_CUSTOMRXNPARAM::TRUECONCNEEDED) && equals(member(&R::TRUECOMPS), "No"),
             [&] {
               p.when(isTrue(custom->*&QZ_CUSTOMRXNPARAM::LIQUIDPHASE),
                      [&] { p.assign(524, member(&R::CALCTRUECONC_L), val::logical(true)); });
               p.when(isTrue(custom->*&QZ_CUSTOMRXNPARAM::L1PHASE),
                      [&] { p.assign(525, member(&R::CALCTRUECONC_L1), val::logical(true)); });
               p.when(isTrue(custom->*&QZ_CUSTOMRXNPARAM::L2PHASE),
                      [&] { p.assign(526, member(&R::CALCTRUECONC_L2), val::logical(true)); });
             });
    });
  });
}

}  // namespace vorta3::reactor
