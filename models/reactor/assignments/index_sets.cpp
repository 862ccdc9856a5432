// The internal index sets, in the order they are filled; each decides which elements of one array
// exist. The frame runs them before and after the option block.
#include "declarations/assignments/program.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

using namespace decl;
using R = QZ_VORTA3;

void declareIndexSets(AssignmentProgram& p) {
  const auto phases = member(&R::VALIDPHASES);
  const auto trueComps = member(&R::TRUECOMPS);
  const auto polymer = member(&R::POLYMER_IN_PRODUCT);
  auto one = [](Condition c) { return upTo(flag(std::move(c))); };
  // Open polymer kinetics of one kind, by equations, with a global structure named for it.
  auto openKinetics = [&](const char* kinetics, Condition namesStructure) {
    return equals(polymer, "Yes") && equals(member(&R::DISABLEREACS), "No") &&
           equals(member(&R::POLKINETICS), kinetics) && equals(member(&R::POLMETHOD), "Equation") &&
           std::move(namesStructure);
  };

  p.indexSet(156, member(&R::QZ_RATEU_SET1), integers("1\""));
  p.indexSet(157, member(&R::QZ_PVAP_SET1), one(equals(phases, "Vapor-Only")));
  p.indexSet(158, member(&R::QZ_PLIQ_SET1), one(equals(phases, "Liquid-Only") && equals(trueComps, "No")));
  p.indexSet(159, member(&R::QZ_PELIQ_SET1), one(equals(phases, "Liquid-Only") && equals(trueComps, "Yes")));
  p.indexSet(160, member(&R::QZ_PLIQW_SET1), one(equals(phases, "Liquid-FreeWater")));
  p.indexSet(161, member(&R::QZ_PFLASH2_SET1),
             one(equals(phases, "Vapor-Liquid") && equals(trueComps, "No")));
  p.indexSet(162, member(&R::QZ_PEFLASH2_SET1),
             one(equals(phases, "Vapor-Liquid") && equals(trueComps, "Yes")));
  p.indexSet(163, member(&R::QZ_PFLASH2W_SET1), one(equals(phases, "Vapor-Liquid-FreeWater")));
  p.indexSet(164, member(&R::QZ_PFLASH3_SET1), one(equals(phases, "Vapor-Liquid-Liquid")));
  p.indexSet(165, member(&R::QZ_PLIQL2_SET1), one(equals(phases, "Liquid-Liquid")));
  p.indexSet(166, member(&R::QZ_USR_SET2), integers("1\""));
  // Fire loads only with a vapour and a liquid phase, excluding the free-water case.
  p.indexSet(167, member(&R::QZ_FIRELOADS_SET1),
             one(isTrue(member(&R::DOFIRECALCS)) && !equals(phases, "Vapor-Only") &&
                 !equals(phases, "Liquid-Only") && !equals(phases, "Liquid-FreeWater") &&
                 !equals(phases, "Liquid-Liquid") && !equals(phases, "Vapor-Liquid-FreeWater")));
  p.indexSet(168, member(&R::QZ_IRXNCFG_SET1), range(member(&R::NRXNCFG)));
  p.indexSet(169, member(&R::QZ_IRXNCFGMODEL_SET1), range(member(&R::NRXNCFG)));
  p.indexSet(170, member(&R::QZ_IRXNMODEL_SET1), range(member(&R::NRXNCFG)));
  // The bubble-point flash: a liquid case with a vapour outlet connected; both flags are computed.
  const SetSource vapourOutlets = (member(&R::OUT_V)->*&QZ_MULTIPORT_BaseType::ConnectionSet).set();
  p.indexSet(171, member(&R::QZ_PFL2_SET1),
             upTo(flag(sizeOf(vapourOutlets) > 0) *
                  flag(oneOf(phases, {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"}))));
  // The distribution grid: NPTSMWD points while the distribution is on, read either way.
  p.indexSet(172, member(&R::QZ_RARRAY_SET1),
             upTo(numberOf(member(&R::NPTSMWD).global()) *
                  flag(equals(member(&R::DISTRIBUTION).global(), "On") && equals(polymer, "Yes"))));
  p.indexSet(173, member(&R::QZ_ZN_SET1),
             one(openKinetics("Zeigler Natta", !namesNoStructure(member(&R::OPENZN)))));
  p.indexSet(174, member(&R::QZ_FR_SET1),
             one(openKinetics("Free-Radical", !namesNoStructure(member(&R::OPENFR)))));
}

}  // namespace vorta3::reactor
