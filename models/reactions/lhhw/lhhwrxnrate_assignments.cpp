// The LHHW rate model's statements: the four globals, then between the two passes of its one index
// set the starting values of its own variables and of the container's for this reaction. A reaction
// the configuration lacks, its LHHW parameters, an adsorption term, its configuration model or its
// concentration converter missing: the statements that read them are skipped and the host's lookup
// records why. A value that is not finite (the rate over an expression no statement assigned) is
// not assigned, and the executor records why.
#include "declarations/assignments/program.h"
#include "models/reactions/lhhw/lhhw_terms.h"

// The base's statements run first; its status does not stop the type's own statements and is only
// held until they have run.
qz_long QZ_LHHWRXNRATE::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_LHHWRXNRATE::AssignmentStatements() {
  using namespace decl;
  using namespace lhhw;
  using A = QZ_ADSPARAM;
  // Built on the first call and shared by all models afterwards. The code below only records
  // statements over member pointers and indices, so a choice that depends on a model's data has to
  // be a p.when, not a C++ if.
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const IntIndex k = p.intIndex(), i = p.intIndex();
    const TextIndex j = p.textIndex();
    const auto self = decl::self<M>();
    const Entry e = entry();
    const auto lh = parameters();
    const auto number = [](const auto& ref) { return numberOf(ref); };
    const Number cToK = number(global(&M::C_TO_K));
    const Number tk = number(external(&M::T)) + cToK;
    const auto reaction = [](auto array) { return ofReaction(array); };
    // Forward minus reverse rate, recorded as an expression. It is worked out where statements 48
    // and 49 use it, so the rate constants and driving forces must have their starting values by
    // then.
    const Number net = number(reaction(&M::K)) * number(reaction(&M::DRVFORCETERM)) -
                       number(reaction(&M::KREV)) * number(reaction(&M::DRVFORCETERMREV));
    const SetSource forward = (e->*&U::ACTIVECOMPS).set(), reverse = (e->*&U::ACTIVECOMPSREV).set();
    const SetSource terms = member(&M::ADSTERMSET).set();
    const Condition reversible = equals(e->*&U::REVERSIBLE, "Yes");
    // Statement 5 and the loop around 22 count up to this flag: one EQUILCALC element for a
    // reversible reaction with automatic reverse parameters, none otherwise.
    const Condition automatic = reversible && equals(e->*&U::REVPARAMCALC, "Automatic");
    // Both tests must hold before 25 and 30 compute scales; for another basis or pressure unit the
    // scales stay at 1.
    const Condition perPascal =
        equals(e->*&U::CBASIS, "Partial pressure") && equals(e->*&U::PRESUNIT, "N/sqm");
    const auto lower = [](auto ref) { return ref->*&QZ_REALVARIABLE::LOWER; };
    const auto spec = [](auto ref) { return ref->*&QZ_Variable::SPEC; };

    Terms::startingGlobals(p);
    p.passes(
        [&] { p.indexSet(5, member(&M::QZ_EQUILCALC_SET1), upTo(flag(automatic))); },
        [&] {
          // These two stand outside the condition below, so they are assigned even when the
          // reaction or its LHHW parameters are missing.
          p.assign(6, member(&M::DFC), val::real(1.0));
          p.assign(7, member(&M::DFCREV), val::real(0.0));
          p.when(exists(e) && exists(lh), [&] {
            // Must come before the loops over terms and before 316, which all read this set.
            // NADSTERM = 2 gives the terms 1 and 2.
            p.assign(8, member(&M::ADSTERMSET), val::set(range(lh->*&P::NADSTERM)));
            // Adsorbing components are included because 29 reads their CONCUSER even if they take
            // no part in the reaction. Forward {A, B}, reverse {C} and adsorption {B, D} give {A,
            // B, C, D}.
            p.assign(9, member(&M::ACTIVECOMPS),
                     val::set(unite(unite(forward, reverse), lhhw::CollectAdsorbingComponents())));
            p.assign(10, spec(member(&M::DRVSCALE)), val::spec(QZ_SPEC_FIXED));
            p.assign(11, member(&M::DRVSCALE), val::real(1.0));
            p.assign(12, spec(member(&M::ADSSCALE)), val::spec(QZ_SPEC_FIXED));
            p.assign(13, member(&M::ADSSCALE), val::real(1.0));
            p.loop(over(i, terms),
                   [&] { p.assign(14, spec(self.at(&M::KADTERMSCALE, i)), val::spec(QZ_SPEC_FIXED)); });
            // A neutral scale, which 25 replaces when pressures are in N/sqm.
            p.loop(over(i, terms), [&] { p.assign(15, self.at(&M::KADTERMSCALE, i), val::real(1.0)); });
            p.loop(over(j, forward),
                   [&] { p.assign(16, lower(self.at(&M::COMPDRVFORCETERM, j)), val::integer(0)); });
            p.loop(over(j, reverse),
                   [&] { p.assign(17, lower(self.at(&M::COMPDRVFORCETERMREV, j)), val::integer(0)); });
            const SetSource own = member(&M::ACTIVECOMPS).set();
            p.loop(over(j, own), [&] { p.assign(18, lower(self.at(&M::CONCUSER, j)), val::integer(0)); });
            const SetSource listed = (member(&M::IRXNCFG).structure()->*&QZ_KOBRXNCFG::ComponentList).set();
            const auto everyContribution = [&](int number, auto facet, Value value) {
              p.loop({over(i, terms), over(j, listed)},
                     [&] { p.assign(number, facet(self.at(&M::ADSCOMPDRVFORCETERM, i, j)), value); });
            };
            // Every pair of term and listed component starts fixed at 1. Statement 28 then frees
            // the pairs in a term's own ACTIVECOMPS, the ones group 59 of the equations states a
            // row for; the others have no row there and need the fixed value.
            everyContribution(19, spec, val::spec(QZ_SPEC_FIXED));
            everyContribution(
                20, [](auto v) { return v; }, val::real(1.0));
            everyContribution(21, lower, val::integer(0));
            p.loop(over(k, upTo(flag(automatic))), [&] {
              p.assign(22, dereferenced(self.at(&M::EQUILCALC, k)->*&QZ_CALCKEQ::IRXNCFG),
                       val::structureName(member(&M::IRXNCFG)));
            });

            // Comes before 29, which raises these concentrations to the adsorption exponents.
            rates::startingConcentrations(p, 23, e, over(j, own), self.at(&M::CONCUSER, j), converter(), j);

            p.loop(over(i, terms), [&] {
              const auto coefficient = [&](int n) { return number(lh.at(&P::KADSCOEF, i, n)); };
              // Takes the temperature as an argument because it serves twice: at 25 degrees
              // Celsius for the fixed scale in 25, and at the model's own T for the starting value
              // in 26.
              const auto lnKads = [&](Number at) {
                return rates::correlation(coefficient(1), coefficient(2), coefficient(3), coefficient(4), at);
              };
              p.when(perPascal, [&] {
                p.assign(25, self.at(&M::KADTERMSCALE, i), val::number(exp(lnKads(25.0 + cToK))));
              });
              p.assign(26, self.at(&M::LNKADS, i), val::number(lnKads(tk)));
              p.assign(27, self.at(&M::KADS, i), val::number(exp(number(self.at(&M::LNKADS, i)))));
            });
            p.loop(over(i, terms), [&] {
              p.when(exists(adsorption(i)), [&] {
                p.loop(over(j, (adsorption(i)->*&A::ACTIVECOMPS).set()), [&] {
                  p.assign(28, spec(self.at(&M::ADSCOMPDRVFORCETERM, i, j)), val::spec(QZ_SPEC_FREE));
                  // The 1e-35 keeps the base above zero for an absent component: with CONCUSER = 0
                  // and exponent -1 the result is 1e35 instead of a division by zero.
                  p.assign(29, self.at(&M::ADSCOMPDRVFORCETERM, i, j),
                           val::number(pow(1e-35 + number(self.at(&M::CONCUSER, j)),
                                           number(adsorption(i).at(&A::EXPONENT, j)))));
                });
              });
            });
            const Number adsPower = number(lh->*&P::ADS_POWER), adsTerms = number(lh->*&P::NADSTERM);
            // At least one term is required because an empty sum is 0: with ADS_POWER = 2 the
            // scale would be 0, and both 32 and the rate divide by it. With terms, a sum of 200
            // and power 2 give a scale of 40000.
            p.when(perPascal && adsTerms >= 1, [&] {
               p.assign(30, member(&M::ADSSCALE),
                        val::number(pow(AdsScaleSum(p.intIndex(), p.textIndex()), adsPower)));
             }).otherwise([&] { p.assign(31, member(&M::ADSSCALE), val::real(1.0)); });
            // The sum is raised to the power first and then divided by the scale: a sum of 3,
            // power 2 and ADSSCALE 1 give 9.
            p.when(adsTerms != 0, [&] {
              p.assign(32, member(&M::ADSEXPRESS),
                       val::number((1.0 / number(member(&M::ADSSCALE))) *
                                   pow(AdsExpressionSum(p.intIndex(), p.textIndex()), adsPower)));
            });

            rates::startingRateConstant(p, 33, e, reaction(&M::K), number(global(&M::R)), tk, cToK);

            Terms::forwardStartingValues(p, 36, j, true);
            const Number scale = number(member(&M::DRVSCALE));

            p.when(reversible, [&] { Terms::reversibleStartingValues(p, 40, lh, tk); });

            const Number express = number(member(&M::ADSEXPRESS)), adsScale = number(member(&M::ADSSCALE));
            const Number rate = number(global(&M::HR_TO_S)) * number(e->*&U::RATEUNITCONV);
            // Solves the rate equation for RATE. With ADSEXPRESS = 2, DRVSCALE = 1, ADSSCALE = 4
            // and rate * net = 80 the start is 1/2 * 1/4 * 80 = 10. An RBASIS matching neither
            // case leaves RATE without a start from here.
            p.when(equals(e->*&U::RBASIS, "Reac-Vol"), [&] {
               p.assign(48, reaction(&M::RATE),
                        val::number(((1.0 / express) * (scale / adsScale)) * (rate * net)));
             }).elseIf(equals(e->*&U::RBASIS, "Cat-Wt"), [&] {
              const auto phase = e->*&U::PHASE;
              const auto cm = configurationModel();
              p.when(exists(cm), [&] {
                // The 1e-5 keeps the divisor from being zero when the phase's HOLDUP is 0. The
                // factor (1 - BEDVOIDAGE) * CATDENSITY turns a rate per catalyst weight into one
                // per bed volume: voidage 0.4 and density 1000 give 600.
                p.assign(49, reaction(&M::RATE),
                         val::number(((1.0 / (1e-5 + express * number(external(&M::HOLDUP).at(phase)))) *
                                      (scale / adsScale)) *
                                     (rate * (((1.0 - number(cm->*&QZ_KOBRXNBASECFGMODEL::BEDVOIDAGE)) *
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
