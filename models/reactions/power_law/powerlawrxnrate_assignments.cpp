// The power-law rate model's statements: the four globals, then between the two passes of its one
// index set the starting values of its own variables and of the container's for this reaction. A
// reaction the configuration lacks, its power-law parameters, its configuration model or its
// concentration converter missing: the statements that read them are skipped and the host's lookup
// records why, so no value is made from a stand-in zero.
#include "declarations/assignments/program.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/power_law/powerlaw_terms.h"
#include "models/reactions/power_law/powerlawrxnrate.h"
#include "models/reactions/rate_forms.h"
#include "models/reactions/utilities/mf2conc.h"

// The base runs first, with its first argument lowered by one, and only its status is returned;
// the statements run afterwards and do not affect it.
qz_long QZ_POWERLAWRXNRATE::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_POWERLAWRXNRATE::AssignmentStatements() {
  using namespace decl;
  using namespace powerlaw;
  // Built once, on the first call, and shared by every instance, so it holds references and
  // deferred expressions; values are read when runAssignments is given *this.
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const IntIndex k = p.intIndex();
    const TextIndex j = p.textIndex();
    const auto self = decl::self<M>();
    const Entry e = entry();
    const auto number = [](const auto& ref) { return numberOf(ref); };
    // Evaluated when a statement uses it, so statement 2 must already have set C_TO_K: T = 25
    // gives 298.15.
    const Number tk = number(external(&M::T)) + number(global(&M::C_TO_K));
    const auto reaction = [](auto array) { return ofReaction(array); };
    const Number net = number(reaction(&M::K)) * number(reaction(&M::DRVFORCETERM)) -
                       number(reaction(&M::KREV)) * number(reaction(&M::DRVFORCETERMREV));
    const SetSource forward = (e->*&U::ACTIVECOMPS).set(), reverse = (e->*&U::ACTIVECOMPSREV).set();
    const Condition reversible = equals(e->*&U::REVERSIBLE, "Yes");
    const Condition automatic = reversible && equals(e->*&U::REVPARAMCALC, "Automatic");
    const auto lower = [](auto ref) { return ref->*&QZ_REALVARIABLE::LOWER; };

    Terms::startingGlobals(p);
    // The loop at statement 8 uses this same bound, so it addresses EQUILCALC only at indices the
    // first pass put in the set.
    p.passes(
        [&] { p.indexSet(5, member(&M::QZ_EQUILCALC_SET1), upTo(flag(automatic))); },
        [&] {
          // These defaults hold even when the entry is missing. Statement 23 reads this DFC before
          // the reverse block can replace it, and an irreversible reaction keeps this DFCREV
          // because its branch sets none.
          p.assign(6, member(&M::DFC), val::real(1.0));
          p.assign(7, member(&M::DFCREV), val::real(0.0));
          p.loop(over(k, upTo(flag(automatic))), [&] {
            p.assign(8, dereferenced(self.at(&M::EQUILCALC, k)->*&QZ_CALCKEQ::IRXNCFG),
                     val::structureName(member(&M::IRXNCFG)));
          });
          p.when(exists(e), [&] {
            p.loop(over(j, forward),
                   [&] { p.assign(9, lower(self.at(&M::COMPDRVFORCETERM, j)), val::integer(0)); });
            p.loop(over(j, reverse),
                   [&] { p.assign(10, lower(self.at(&M::COMPDRVFORCETERMREV, j)), val::integer(0)); });
            // Must precede the loops over own, which read the set filled here. Forward {A, B} and
            // reverse {B, C} give {A, B, C}, so B has one CONCUSER for both directions.
            p.assign(11, member(&M::ACTIVECOMPS), val::set(unite(forward, reverse)));
            const SetSource own = member(&M::ACTIVECOMPS).set();
            // Zero comes first because statement 18 may replace it with a negative bound.
            p.loop(over(j, own), [&] { p.assign(12, lower(self.at(&M::CONCUSER, j)), val::integer(0)); });
            p.assign(13, member(&M::DRVSCALE)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED));
            p.assign(14, member(&M::DRVSCALE), val::real(1.0));

            // The shared blocks take 15 to 17, 18 and 19, 20 to 23, then 24 to 34. Their order
            // matters: the powers read CONCUSER, and KREV reads K.
            rates::startingRateConstant(p, 15, e, reaction(&M::K), number(global(&M::R)), tk,
                                        number(global(&M::C_TO_K)));
            rates::startingConcentrations(p, 18, e, over(j, own), self.at(&M::CONCUSER, j), converter(), j);
            Terms::forwardStartingValues(p, 20, j, true);
            const Number scale = number(member(&M::DRVSCALE));

            Terms::reverseStartingValues(p, 24, parameters(), tk);

            const Number rate = number(global(&M::HR_TO_S)) * number(e->*&U::RATEUNITCONV);
            p.when(equals(e->*&U::RBASIS, "Reac-Vol"), [&] {
               // With RATEUNITCONV and scale 1, K = 0.002, a forward term of 0.5 and no reverse
               // part, RATE starts at 3600 * 0.001 = 3.6.
               p.assign(35, reaction(&M::RATE), val::number(rate * (scale * net)));
             }).elseIf(equals(e->*&U::RBASIS, "Cat-Wt"), [&] {
              const auto phase = e->*&U::PHASE;
              const auto cm = configurationModel();
              p.when(exists(cm), [&] {
                // The 1e-5 keeps the division finite at zero HOLDUP. A voidage of 0.4 and a
                // CATDENSITY of 1000 contribute a factor of 600.
                p.assign(36, reaction(&M::RATE),
                         val::number(((1.0 / (1e-5 + number(external(&M::HOLDUP).at(phase)))) *
                                      number(global(&M::HR_TO_S))) *
                                     ((number(e->*&U::RATEUNITCONV) * scale) *
                                      (((1.0 - number(cm->*&QZ_KOBRXNBASECFGMODEL::BEDVOIDAGE)) *
                                        number(cm->*&QZ_KOBRXNBASECFGMODEL::CATDENSITY)) *
                                       (number(external(&M::CATEFF).at(phase)) * net)))));
              });
            });
          });
        });
    return p;
  }();
  return program;
}
