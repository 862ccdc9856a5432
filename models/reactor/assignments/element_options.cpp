// The reactor's options handed to its electrolyte-flash and user-reaction elements: the phase case and
// chemistry to the electrolyte flash that exists, the block's identity and phase options to every
// user-reaction element.
#include "declarations/assignments/program.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

using namespace decl;
using R = QZ_VORTA3;

// Registers the numbered assignments that copy the reactor's options onto its nested elements.
// declareElementOptions covers 440 to 445: phase case and chemistry go to one electrolyte flash,
// chosen by phase case and true components, and the model type and block identity go to the user
// reactions. declareUserReactionPhases covers 527 to 533 and gives those same user-reaction
// elements their phase case, flash option and phase type.
void declareElementOptions(AssignmentProgram& p) {
  const auto phases = member(&R::VALIDPHASES);
  const auto trueComps = member(&R::TRUECOMPS);
  const auto chemistry = member(&R::CHEMISTRYNAME);
  const IntIndex i = p.intIndex(), j = p.intIndex();

  // Each one-or-none loop tests its condition anew.
  const Condition liquid = equals(phases, "Liquid-Only") && equals(trueComps, "Yes");
  // The two conditions exclude each other, so at most one of the pairs 440/441 and 442/443
  // applies. They repeat the conditions of index sets 159 and 162; change both places together, or
  // an assignment may address an element that does not exist.
  const Condition vapourLiquid = equals(phases, "Vapor-Liquid") && equals(trueComps, "Yes");
  const auto eliq = self<R>().at(&R::PELIQ, i);
  const auto eflash = self<R>().at(&R::PEFLASH2, i);
  p.guard(liquid, i, [&] { p.assign(440, eliq->*&QZ_PROPS_EFLASH::VALIDPHASES, val::read(phases)); });
  p.guard(liquid, i,
          [&] { p.assign(441, eliq->*&QZ_PROPS_EFLASH::CHEMISTRYNAME, val::structureName(chemistry)); });
  p.guard(vapourLiquid, i, [&] { p.assign(442, eflash->*&QZ_PROPS_EFLASH::VALIDPHASES, val::read(phases)); });
  p.guard(vapourLiquid, i,
          [&] { p.assign(443, eflash->*&QZ_PROPS_EFLASH::CHEMISTRYNAME, val::structureName(chemistry)); });

  // The second loop runs over the single entry 1, so each member of NURTYPE has one element, the
  // one declareUserReactionPhases addresses with a constant 1.
  const std::vector<LoopSpec> userReactions = {over(i, member(&R::NURTYPE).set()), over(j, integers("1\""))};
  const auto usr = self<R>().at(&R::USR, i, j);
  p.loop(userReactions,
         [&] { p.assign(444, usr->*&QZ_USERREACTION::MODTYPE, val::read(member(&R::MODTYPE))); });
  p.loop(userReactions,
         [&] { p.assign(445, usr->*&QZ_USERREACTION::BLOCKID, val::read(member(&R::BLOCKID))); });
}

void declareUserReactionPhases(AssignmentProgram& p) {
  const auto phases = member(&R::VALIDPHASES);
  const IntIndex i = p.intIndex();
  const auto usr = self<R>().at(&R::USR, i, 1);
  // The value follows the number of phases in the case's name, free water included: "Vapor-Liquid"
  // gives 2 and "Vapor-Liquid-FreeWater" gives 3.
  const auto nrty = usr->*&QZ_USERREACTION::NRTY;
  p.loop(over(i, member(&R::NURTYPE).set()), [&] {
    p.assign(527, usr->*&QZ_USERREACTION::VALIDPHASES, val::read(phases));
    p.assign(528, usr->*&QZ_USERREACTION::DOFLASH, val::read(member(&R::DOFLASH)));
    // A phase case none of the tests names assigns no phase type.
    p.when(equals(phases, "Vapor-Only"), [&] { p.assign(529, nrty, val::integer(1)); })
        .elseIf(equals(phases, "Liquid-Only"), [&] { p.assign(530, nrty, val::integer(1)); })
        .elseIf(oneOf(phases, {"Liquid-FreeWater", "Liquid-Liquid"}),
                [&] { p.assign(531, nrty, val::integer(2)); })
        .elseIf(equals(phases, "Vapor-Liquid"), [&] { p.assign(532, nrty, val::integer(2)); })
        .elseIf(oneOf(phases, {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}),
                [&] { p.assign(533, nrty, val::integer(3)); });
  });
}

}  // namespace vorta3::reactor
