// The custom rate model's equations: the concentrations in the user's unit (group 75), the phase
// quantities the reaction's custom parameters ask for (76 to 80, each flag read afresh and each phase
// inside its quantity), and for a "Custom" reaction the rate constant, the component powers, the
// driving force and the rate with its custom factor (81). A reaction the configuration lacks, or its
// custom parameters, states nothing that reads them (the lookup is on record).
#include <type_traits>

#include "declarations/equations/equations.h"
#include "models/reactions/custom/custom_terms.h"
#include "models/reactions/rate_property_sites.h"

namespace {

using namespace decl;
using namespace custom;
using BaseCM = QZ_KOBRXNBASECFGMODEL;

}  // namespace

const Program& QZ_CUSTOMRXNRATE::EquationProgram() {
  // One program serves every model of this type, so conditions on the configuration are stated as
  // conditions in the program and are not decided while it is built.
  static const Program program = [] {
    Program p;
    // item is kept for the product inside DFTerm, while j serves the component loops.
    const TextIndex j = p.textIndex(), item = p.textIndex();
    const IntIndex i = p.intIndex();
    const auto self = decl::self<M>();
    const Entry e = entry();
    const auto cp = requests();
    const auto cm = configurationModel();
    // The flag is read through cp, so it may be used only under exists(cp).
    const auto flag = [&](QZ_LOGICALPARAMETER CP::*f) { return isTrue(cp->*f); };
    // Passes a whole array, over the full component list, as one procedure argument.
    const auto each = [&](auto array) { return decl::array({over(j, components())}, self.at(array, j)); };
    const ProcArg T = arg(external(&M::T)), P = arg(external(&M::P));
    const Expr pressure = external(&M::P);
    // A phase: the flag that asks for it and its mole fractions, which its procedures read.
    struct Phase {
      QZ_LOGICALPARAMETER CP::*flag;
      QZ_ARRAY_S<QZ_MOLEFRACTION> M::*x;
    };
    const Phase liquid{&CP::LIQUIDPHASE, &M::X}, liquid1{&CP::L1PHASE, &M::X1}, liquid2{&CP::L2PHASE, &M::X2},
        liquidSolid{&CP::SLPHASE, &M::XSL}, vapour{&CP::VAPORPHASE, &M::Y};
    // Per phase asked for: the coefficients by the procedure, then fugacity = coefficient * P * x.
    const auto fugacities = [&](const Phase& ph, auto procedure, const char* call, int32_t id, auto phi,
                                auto fugacity, const char* name) {
      // The procedure supplies phi and the loop turns it into fugacity, so both stand under the
      // same flag. With phi 0.9, P 10 and x 0.5 the fugacity is 4.5. The procedure's type arrives
      // as a type_identity value, which lets the vapour phase use another procedure through the
      // same lambda.
      p.when(flag(ph.flag), [&] {
        using Procedure = typename decltype(procedure)::type;
        p.procedure(decl::call<Procedure>(call, 78, id, {T, P, each(ph.x), each(phi)}));
        p.loop(over(j, components()), [&] {
          p.eq(name, 78,
               Expr(self.at(fugacity, j)) - ((Expr(self.at(phi, j)) * pressure) * Expr(self.at(ph.x, j))));
        });
      });
    };
    // Per liquid phase asked for: the coefficients by the procedure, then activity = x * coefficient.
    const auto activities = [&](const Phase& ph, const char* call, int32_t id, auto coefficient,
                                auto activity, const char* name) {
      // With x 0.4 and a coefficient of 1.5 the activity is 0.6. P.eq takes the residual, so the
      // equation holds when the difference is zero.
      p.when(flag(ph.flag), [&] {
        p.procedure(decl::call<QZProc_PACT_COEFF_LIQ>(call, 79, id, {T, P, each(ph.x), each(coefficient)}));
        p.loop(over(j, components()), [&] {
          p.eq(name, 79,
               Expr(self.at(activity, j)) - (Expr(self.at(ph.x, j)) * Expr(self.at(coefficient, j))));
        });
      });
    };
    // The procedure writes the single output variable directly, so no component equation follows.
    const auto ph = [&](const Phase& phase, const char* call, int32_t id, auto output) {
      p.when(flag(phase.flag), [&] {
        p.procedure(decl::call<QZProc_PPH>(call, 80, id, {T, P, each(phase.x), arg(member(output))}));
      });
    };

    p.when(exists(e), [&] {
      const auto concUser = self.at(&M::CONCUSER, j);
      // The index i takes one value, that of IRXNCONCTYPE, and so picks the one DRVFORCE element
      // whose concentrations are converted. The set covers forward and reverse components, as
      // united by statement 11.
      p.loop(
          {over(j, member(&M::ACTIVECOMPS).set()), over(i, rates::onlyValueOf(external(&M::IRXNCONCTYPE)))},
          [&] {
            p.eq(
                "QZ_Eqn1", 75,
                rates::userConcentration(concUser, external(&M::DRVFORCE).at(i).at(&QZ_MF2CONC::CONC, j), e));
          });

      p.when(exists(cp), [&] {
        p.when(flag(&CP::CALCULATEPSAT), [&] {
          p.procedure(decl::call<QZProc_PVAP_PRESSURES>("QZ_Eqn2", 76, 355595408, {T, each(&M::PSAT)}));
        });
        // Uses the vapour fractions Y without asking for VAPORPHASE: Y 0.25 at P 4 gives 1.
        p.when(flag(&CP::CALCULATEPP), [&] {
          p.loop(over(j, components()), [&] {
            p.eq("QZ_Eqn3", 77, Expr(self.at(&M::PARTIALPRESSURE, j)) - (Expr(self.at(&M::Y, j)) * pressure));
          });
        });
        // A phase's fugacities need two flags, this one and the phase's own.
        p.when(flag(&CP::CALCULATEPHI), [&] {
          const std::type_identity<QZProc_PFUGA_LIQ> ofLiquid;
          fugacities(liquid, ofLiquid, "QZ_Eqn4", 355595296, &M::PHIL, &M::FUGL, "QZ_Eqn5");
          fugacities(liquid1, ofLiquid, "QZ_Eqn6", 355597984, &M::PHIL1, &M::FUGL1, "QZ_Eqn7");
          fugacities(liquid2, ofLiquid, "QZ_Eqn8", 355598208, &M::PHIL2, &M::FUGL2, "QZ_Eqn9");
          fugacities(liquidSolid, ofLiquid, "QZ_Eqn10", 355601008, &M::PHISL, &M::FUGSL, "QZ_Eqn11");
          fugacities(vapour, std::type_identity<QZProc_PFUGA_VAP>{}, "QZ_Eqn12", 355601120, &M::PHIV,
                     &M::FUGV, "QZ_Eqn13");
        });
        p.when(flag(&CP::CALCULATEGAMMA), [&] {
          activities(liquid, "QZ_Eqn14", 355601232, &M::ACT_COEFF, &M::GAMMA, "QZ_Eqn15");
          activities(liquid1, "QZ_Eqn16", 355599216, &M::ACT_COEFFL1, &M::GAMMA1, "QZ_Eqn17");
          activities(liquid2, "QZ_Eqn18", 355598992, &M::ACT_COEFFL2, &M::GAMMA2, "QZ_Eqn19");
          activities(liquidSolid, "QZ_Eqn20", 355599888, &M::ACT_COEFFSL, &M::GAMMASL, "QZ_Eqn21");
        });
        p.when(flag(&CP::CALCULATEPH), [&] {
          ph(liquid, "QZ_Eqn22", 355594624, &M::PH_L);
          ph(liquid1, "QZ_Eqn23", 355599328, &M::PH_L1);
          ph(liquid2, "QZ_Eqn24", 355596416, &M::PH_L2);
        });
      });

      p.when(equals(e->*&U::RXNCLASS, "Custom"), [&] {
        const rates::Temperature t{external(&M::T), global(&M::C_TO_K)};
        const Expr k = ofReaction(&M::K), term = ofReaction(&M::DRVFORCETERM);
        const Expr scale = member(&M::DRVSCALE), dfc = member(&M::DFC), customTerm = member(&M::CUSTOMTERM);
        // Takes p because it states the equation for k itself, in group 81 with the rest of the
        // rate.
        rates::rateConstant(p, 81, e, k, t, global(&M::R));
        p.loop(over(j, (e->*&U::ACTIVECOMPS).set()), [&] {
          const auto power = self.at(&M::COMPDRVFORCETERM, j);
          // Here the floor is a maximum, where the starting value adds 1e-35. A concentration of 0
          // with exponent -1 gives 1e35, not a division by zero.
          const auto floored = [&] { return pow(max(concUser, 1e-35), Expr(e.at(&U::EXPONENT, j))); };
          p.when(equals(cm->*&QZ_KOBRXNCFGMODEL::POWMETHOD, "Standard"), [&] {
             // The multipliers weight the residual and leave its solution alone, provided
             // CONCUNITCONV1 is not zero: a difference of 0.02 counts as -2 under the factor 100.
             // The pressure bases are weighted by their unit conversion instead.
             p.when(oneOf(e->*&U::CBASIS, {"Partial pressure", "Fugacity"}), [&] {
                p.eq("QZ_Eqn30", 81, neg(0.001 * (Expr(e->*&U::CONCUNITCONV1) * (Expr(power) - floored()))));
              }).otherwise([&] { p.eq("QZ_Eqn31", 81, neg(100 * (Expr(power) - floored()))); });
           }).otherwise([&] {
            // The other power method gets the concentration without the floor and is given EPSPOW
            // as well.
            p.procedure(rates::power("QZ_Eqn32", 81, 355604592, arg(concUser), arg(e.at(&U::EXPONENT, j)),
                                     arg(cm->*&QZ_KOBRXNCFGMODEL::EPSPOW), arg(power)));
          });
        });
        p.eq("DFTerm", 81,
             rates::drivingForceTerm(term, scale, dfc, over(item, (e->*&U::ACTIVECOMPS).set()),
                                     self.at(&M::COMPDRVFORCETERM, item)));
        // Holds DFC at 1, the value it starts from.
        p.eq("QZ_Eqn34", 81, -1.0 + dfc);
        // The residual is the variable itself, so this and the next equation hold the reverse term
        // and constant at zero.
        p.eq("QZ_Eqn35", 81, single(ofReaction(&M::DRVFORCETERMREV)));
        p.eq("QZ_Eqn36", 81, single(ofReaction(&M::KREV)));
        const Expr rate = ofReaction(&M::RATE);
        // With HR_TO_S at 3600, a RATEUNITCONV of 1 turns a rate per second into one per hour.
        const auto rateFactor = [&] { return Expr(global(&M::HR_TO_S)) * Expr(e->*&U::RATEUNITCONV); };
        // The scale restores what was divided out of the term. With scale 1, k 2, term 3, custom
        // factor 0.5 and RATEUNITCONV 1 the rate is 10800.
        p.when(equals(e->*&U::RBASIS, "Reac-Vol"), [&] {
           p.eq("ReactionRate", 81, rate - (rateFactor() * ((scale * (k * term)) * customTerm)));
         }).elseIf(equals(e->*&U::RBASIS, "Cat-Wt"), [&] {
          const auto phase = e->*&U::PHASE;
          // The rate is multiplied by the phase's holdup on the left, which avoids dividing by a
          // holdup of zero. A bed voidage of 0.4 leaves 0.6 of the volume to carry catalyst,
          // weighted by its density and the phase's effectiveness.
          p.eq("ReactionRate", 81,
               (rate * Expr(external(&M::HOLDUP).at(phase))) -
                   (rateFactor() * ((scale * (1.0 - Expr(cm->*&BaseCM::BEDVOIDAGE))) *
                                    ((Expr(cm->*&BaseCM::CATDENSITY) * Expr(external(&M::CATEFF).at(phase))) *
                                     ((k * term) * customTerm)))));
        });
      });
    });
    return p;
  }();
  return program;
}
