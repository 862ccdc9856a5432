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

    p.assign(1, T::global(&Rate::BAR_TO_N_M2), val::real(100000.0));
    p.assign(2, T::global(&Rate::C_TO_K), val::real(273.15));
    p.assign(3, T::global(&Rate::HR_TO_S), val::real(3600.0));
    p.assign(4, T::global(&Rate::R), val::real(8.31433));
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
            p.assign(12, member(&Rate::DRVSCALE)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_INITIAL));
            p.assign(13, member(&Rate::DRVSCALE), val::real(1.0));
            p.loop(over(k, upTo(flag(automatic))), [&] {
              p.assign(14, dereferenced(self.at(&Rate::EQUILCALC, k)->*&QZ_CALCKEQ::IRXNCFG),
                       val::structureName(member(&Rate::IRXNCFG)));
            });

            p.when(equals(e->*&U::KMETHOD, "Standard"),
                   [&] {
                     p.assign(15, reaction(&Rate::K),
                              val::number(rates::standardRateConstant(
                                  number(e->*&U::PRE_EXP), number(e->*&U::TEMP_EXP),
                                  number(e->*&U::ACT_ENERGY), number(T::global(&Rate::R)), tk)));
                   })
                .elseIf(equals(e->*&U::KMETHOD, "Reference"),
                        [&] {
                          p.assign(16, reaction(&Rate::K),
                                   val::number(rates::referenceRateConstant(
                                       number(e->*&U::PRE_EXP), number(e->*&U::TEMP_EXP),
                                       number(e->*&U::ACT_ENERGY), number(T::global(&Rate::R)), tk,
                                       number(e->*&U::TREF), number(T::global(&Rate::C_TO_K)))));
                        })
                .otherwise([&] { p.assign(17, reaction(&Rate::K), val::integer(0)); });

            const Number factor = number(e->*&U::CONCUNITCONV1), offset = number(e->*&U::CONCUNITCONV2);
            p.when(equals(e->*&U::CBASIS, "Partial pressure") && offset > 0.001, [&] {
              p.loop(over(j, own), [&] {
                p.assign(18, lower(self.at(&Rate::CONCUSER, j)), val::number((-1.0 * offset) / factor));
              });
            });
            p.when(exists(T::converter()), [&] {
              p.loop(over(j, own), [&] {
                p.assign(19, self.at(&Rate::CONCUSER, j),
                         val::number(rates::userConcentration(number(T::converter().at(&QZ_MF2CONC::CONC, j)),
                                                              offset, factor)));
              });
            });
            p.loop(over(j, forward), [&] {
              p.assign(20, self.at(&Rate::COMPDRVFORCETERM, j),
                       val::number(
                           pow(1e-35 + number(self.at(&Rate::CONCUSER, j)), number(e.at(&U::EXPONENT, j)))));
            });
            p.when(equals(e->*&U::CBASIS, "Partial pressure") && equals(e->*&U::PRESUNIT, "N/sqm"), [&] {
              p.assign(21, member(&Rate::DRVSCALE), val::number(T::pressureScale(p.textIndex(), -1)));
            });
            const Number scale = number(member(&Rate::DRVSCALE));
            p.assign(22, reaction(&Rate::DRVFORCETERM),
                     val::number((1.0 / scale) * number(member(&Rate::DFC)) *
                                 T::forwardProduct(p.textIndex(), -1)));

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
