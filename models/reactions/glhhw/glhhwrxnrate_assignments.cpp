// The GLHHW rate model's statements: the four globals, then between the two passes of its one index
// set the starting values of its own variables and of the container's for this reaction; its rate
// divides by the adsorption expression of its class model. A reaction the configuration lacks, its
// GLHHW coefficients, its configuration model, its converter or its class model missing: the
// statements that read them are skipped and the host's lookup records why.
#include "declarations/assignments/program.h"
#include "models/reactions/glhhw/glhhwrxnrate_terms.h"

qz_long QZ_GLHHWRXNRATE::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_GLHHWRXNRATE::AssignmentStatements() {
  using namespace decl;
  using namespace glhhw;
  using T = RateTerms;
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const IntIndex k = p.intIndex();
    const TextIndex j = p.textIndex();
    const auto self = decl::self<Rate>();
    const rates::Entry e = T::entry();
    const auto number = [](const auto& ref) { return numberOf(ref); };
    const Number tk = number(external(&Rate::T)) + number(T::global(&Rate::C_TO_K));
    const auto reaction = [](auto array) { return T::ofReaction(array); };
    const Number net = number(reaction(&Rate::K)) * number(reaction(&Rate::DRVFORCETERM)) -
                       number(reaction(&Rate::KREV)) * number(reaction(&Rate::DRVFORCETERMREV));
    const SetSource forward = (e->*&U::ACTIVECOMPS).set(), reverse = (e->*&U::ACTIVECOMPSREV).set();
    const Condition reversible = equals(e->*&U::REVERSIBLE, "Yes");
    const Condition automatic = reversible && equals(e->*&U::REVPARAMCALC, "Automatic");
    const auto lower = [](auto ref) { return ref->*&QZ_REALVARIABLE::LOWER; };
    const auto ad = adsorptionModel();

    T::startingGlobals(p);
    p.passes(
        [&] { p.indexSet(5, member(&Rate::QZ_EQUILCALC_SET1), upTo(flag(automatic))); },
        [&] {
          p.assign(6, member(&Rate::DFC), val::real(1.0));
          p.assign(7, member(&Rate::DFCREV), val::real(0.0));
          p.when(exists(e), [&] {
            p.loop(over(j, forward),
                   [&] { p.assign(8, lower(self.at(&Rate::COMPDRVFORCETERM, j)), val::integer(0)); });
            p.loop(over(j, reverse),
                   [&] { p.assign(9, lower(self.at(&Rate::COMPDRVFORCETERMREV, j)), val::integer(0)); });
            p.assign(10, member(&Rate::ACTIVECOMPS), val::set(unite(forward, reverse)));
            const SetSource own = member(&Rate::ACTIVECOMPS).set();
            p.loop(over(j, own), [&] { p.assign(11, lower(self.at(&Rate::CONCUSER, j)), val::integer(0)); });
            p.assign(12, member(&Rate::DRVSCALE)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED));
            p.assign(13, member(&Rate::DRVSCALE), val::real(1.0));
            p.loop(over(k, upTo(flag(automatic))), [&] {
              p.assign(14, dereferenced(self.at(&Rate::EQUILCALC, k)->*&QZ_CALCKEQ::IRXNCFG),
                       val::structureName(member(&Rate::IRXNCFG)));
            });

            rates::startingRateConstant(p, 15, e, reaction(&Rate::K), number(T::global(&Rate::R)), tk,
                                        number(T::global(&Rate::C_TO_K)));
            rates::startingConcentrations(p, 18, e, over(j, own), self.at(&Rate::CONCUSER, j), T::converter(),
                                          j);
            T::forwardStartingValues(p, 20, j, false);
            const Number scale = number(member(&Rate::DRVSCALE));

            T::reverseStartingValues(p, 23, coefficients(), tk);

            // A sub-class the class does not hold has no adsorption model: no rate is made from it.
            const Number rate = number(T::global(&Rate::HR_TO_S)) * number(e->*&U::RATEUNITCONV);
            const Number adsorbed = number(ad->*&QZ_GLHHWCLSDIST::ADSEXPRESS);
            const Number scales = scale / number(ad->*&QZ_GLHHWCLSDIST::ADSSCALE);
            p.when(equals(e->*&U::RBASIS, "Reac-Vol"), [&] {
               p.when(exists(ad), [&] {
                 p.assign(34, reaction(&Rate::RATE),
                          val::number(((1.0 / (1e-5 + adsorbed)) * scales) * (rate * net)));
               });
             }).elseIf(equals(e->*&U::RBASIS, "Cat-Wt"), [&] {
              const auto phase = e->*&U::PHASE;
              const auto cm = T::configurationModel();
              p.when(exists(ad) && exists(cm), [&] {
                p.assign(35, reaction(&Rate::RATE),
                         val::number(((1.0 / (1e-5 + adsorbed * number(external(&Rate::HOLDUP).at(phase)))) *
                                      scales) *
                                     (rate * (((1.0 - number(cm->*&QZ_KOBRXNBASECFGMODEL::BEDVOIDAGE)) *
                                               number(cm->*&QZ_KOBRXNBASECFGMODEL::CATDENSITY)) *
                                              (number(external(&Rate::CATEFF).at(phase)) * net)))));
              });
            });
          });
        });
    return p;
  }();
  return program;
}
