// With disengagement considered: each outlet's vapour fraction (and, with two liquids, its liquid-1
// split and slack) is fixed by the outlet's phase choice or left to the user's specification; the
// DIERS correlations get their surface-tension specification and exponents.
#include "declarations/assignments/program.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/assignments/reactor_refs.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

using namespace decl;
using R = QZ_VORTA3;

namespace {

// The arrays of one kind of outlet, indexed by its connections.
struct Outlet {
  QZ_ARRAY_S<QZ_FRACTION> R::*fraction;
  QZ_ARRAY_S<QZ_FRACTION> R::*split;
  QZ_ARRAY_S<QZ_NOTYPE> R::*slack;
};

}  // namespace

void declareDisengagement(AssignmentProgram& p) {
  const auto phases = member(&R::VALIDPHASES);
  const Condition threePhase = oneOf(phases, {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"});
  const TextIndex c = p.textIndex();

  // A phase choice that follows the contents: the fraction and split are computed, the slack is 0.
  const auto computed = [&](const Outlet& o, int fraction, int split, int slackSpec, int slack) {
    p.assign(fraction, spec(self<R>().at(o.fraction, c)), val::spec(QZ_SPEC_FREE));
    p.when(threePhase, [&] {
      p.assign(split, spec(self<R>().at(o.split, c)), val::spec(QZ_SPEC_FREE));
      p.assign(slackSpec, spec(self<R>().at(o.slack, c)), val::spec(QZ_SPEC_FIXED));
      p.assign(slack, self<R>().at(o.slack, c), val::integer(0));
    });
  };
  // The user specifies the outlet; the slack takes up the split.
  const auto userSpecified = [&](const Outlet& o, int fraction, int split, int slackSpec) {
    p.assign(fraction, spec(self<R>().at(o.fraction, c)), val::spec(QZ_SPEC_FIXED));
    p.when(threePhase, [&] {
      p.assign(split, spec(self<R>().at(o.split, c)), val::spec(QZ_SPEC_FIXED));
      p.assign(slackSpec, spec(self<R>().at(o.slack, c)), val::spec(QZ_SPEC_FREE));
    });
  };

  p.when(equals(member(&R::DISENGSWT), "Yes"), [&] {
    const Outlet liquid{&R::VF_OUT_L, &R::BETA_OUT_L, &R::BETA_OUT_L_SLACK};
    p.loop(over(c, connections(&R::OUT_L)), [&] {
      const auto drawn = self<R>().at(&R::L_OUTPHASE, c);
      p.when(equals(drawn, "Homogeneous Liquid"), [&] { computed(liquid, 534, 535, 536, 537); })
          .elseIf(equals(drawn, "Homogeneous"), [&] { computed(liquid, 538, 539, 540, 541); })
          .elseIf(equals(drawn, "Breakthrough"), [&] { computed(liquid, 542, 543, 544, 545); })
          .elseIf(equals(drawn, "User Specified Liquid"), [&] { userSpecified(liquid, 546, 547, 548); });
    });

    p.when(!equals(phases, "Vapor-Only") && !equals(phases, "Liquid-Only") &&
               !equals(phases, "Liquid-FreeWater") && !equals(phases, "Liquid-Liquid"),
           [&] {
             const Outlet vapour{&R::VF_OUT_V, &R::BETA_OUT_V, &R::BETA_OUT_V_SLACK};
             p.loop(over(c, connections(&R::OUT_V)), [&] {
               const auto drawn = self<R>().at(&R::V_OUTPHASE, c);
               p.when(equals(drawn, "Disengagement"), [&] { computed(vapour, 549, 550, 551, 552); })
                   .elseIf(equals(drawn, "Homogeneous"), [&] { computed(vapour, 553, 554, 555, 556); })
                   .elseIf(equals(drawn, "Vapor"), [&] { computed(vapour, 557, 558, 559, 560); })
                   .elseIf(equals(drawn, "User Specified"), [&] { userSpecified(vapour, 561, 562, 563); });
             });

             // Only the DIERS methods go on; the simple ones and "User" end here.
             const auto method = member(&R::DISENGAGEMENT);
             const Condition bubbly = oneOf(method, {"DIERS Bubbly Original", "DIERS Bubbly Morris"});
             const Condition churn = equals(method, "DIERS Churn-Turbulent");
             p.when(bubbly || churn, [&] {
               p.when(equals(member(&R::PROPUSER_SUR_TEN), "No"), [&] {
                  p.assign(564, spec(member(&R::SUR_TEN)), val::spec(QZ_SPEC_FREE));
                }).otherwise([&] { p.assign(565, spec(member(&R::SUR_TEN)), val::spec(QZ_SPEC_FIXED)); });
               p.when(oneOf(member(&R::ALPHA_CALC), {"Numerical", "Initialize"}), [&] {
                 p.when(bubbly, [&] {
                    p.assign(566, member(&R::DIS_M), val::integer(3));
                    p.assign(567, member(&R::DIS_N), val::integer(2));
                    p.assign(568, member(&R::DIS_P), val::integer(1));
                  }).elseIf(churn, [&] {
                   p.assign(569, member(&R::DIS_M), val::integer(0));
                   p.assign(570, member(&R::DIS_N), val::integer(0));
                   p.assign(571, member(&R::DIS_P), val::integer(0));
                 });
               });
             });
           });
  });
}

}  // namespace vorta3::reactor
