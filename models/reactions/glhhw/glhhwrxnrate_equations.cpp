// The GLHHW rate equations: the rate constant, the concentrations in the user's unit, the component
// powers, the forward driving force, the reverse reaction (or its fixed values) and the rate over the
// class's adsorption expression, in groups 66 to 71. A reaction the configuration lacks states
// nothing (the lookup is on record); a missing configuration model, converter or class model skips
// the rows that read it.
#include "declarations/equations/equations.h"
#include "models/reactions/glhhw/glhhwrxnrate_terms.h"
#include "models/reactions/rate_property_sites.h"

const decl::Program& QZ_GLHHWRXNRATE::EquationProgram() {
  using namespace decl;
  using namespace glhhw;
  using T = RateTerms;
  using CM = QZ_KOBRXNCFGMODEL;
  using AD = QZ_GLHHWCLSDIST;
  static const Program program = [] {
    Program p;
    const TextIndex j = p.textIndex(), item = p.textIndex();
    const IntIndex i = p.intIndex();
    const auto self = decl::self<Rate>();
    const rates::Entry e = T::entry();
    const auto cm = T::configurationModel();
    const auto gp = coefficients();
    const auto ad = adsorptionModel();
    const rates::Temperature t{external(&Rate::T), T::global(&Rate::C_TO_K)};
    const Expr k = T::ofReaction(&Rate::K), krev = T::ofReaction(&Rate::KREV);
    const Expr term = T::ofReaction(&Rate::DRVFORCETERM), termRev = T::ofReaction(&Rate::DRVFORCETERMREV);
    const Expr dfc = member(&Rate::DFC), scale = member(&Rate::DRVSCALE);
    const auto concUser = self.at(&Rate::CONCUSER, j);
    // Forward less reverse rate: with k 2, term 3, krev 1 and termRev 4 the net is 6 - 4 = 2.
    const auto net = [&] { return (k * term) - (krev * termRev); };
    const auto rateFactor = [&] {
      return (scale / Expr(ad->*&AD::ADSSCALE)) * Expr(T::global(&Rate::HR_TO_S));
    };
    // The rate is multiplied by the adsorption expression here instead of dividing the other side
    // by it, so the rate rows contain no division by ADSEXPRESS.
    const auto rate = [&] { return Expr(T::ofReaction(&Rate::RATE)) * Expr(ad->*&AD::ADSEXPRESS); };

    p.when(exists(e), [&] {
      rates::rateConstant(p, 66, e, k, t, T::global(&Rate::R));
      // The second index takes only the value of IRXNCONCTYPE, so each active component reads its
      // concentration from the one converter selected by that value.
      p.loop({over(j, member(&Rate::ACTIVECOMPS).set()),
              over(i, rates::onlyValueOf(external(&Rate::IRXNCONCTYPE)))},
             [&] {
               p.eq("ConcU", 67,
                    rates::userConcentration(concUser,
                                             external(&Rate::DRVFORCE).at(i).at(&QZ_MF2CONC::CONC, j), e));
             });
      // This set is the entry's own, the forward components alone. The loop above uses the model's
      // ACTIVECOMPS, which the assignments make the union of forward and reverse components, so
      // each CONCUSER read here has its row there.
      p.loop(over(j, (e->*&U::ACTIVECOMPS).set()), [&] {
        const auto power = self.at(&Rate::COMPDRVFORCETERM, j);
        // Either branch yields the same power variable in group 68: an equation for the standard
        // method, otherwise a procedure that also takes the configuration model's EPSPOW. A
        // component must get one form only, or its power would be determined twice.
        p.when(equals(cm->*&CM::POWMETHOD, "Standard"), [&] {
           p.eq("QZ_Eqn7", 68, rates::powerFactor(power, concUser, e.at(&U::EXPONENT, j)));
         }).otherwise([&] {
          p.procedure(rates::power("QZ_Eqn8", 68, 355578720, arg(concUser), arg(e.at(&U::EXPONENT, j)),
                                   arg(cm->*&CM::EPSPOW), arg(power)));
        });
      });
      // The product runs over its own index, item, because j belongs to the loops above.
      p.eq("DFTerm", 69,
           rates::drivingForceTerm(term, scale, dfc, over(item, (e->*&U::ACTIVECOMPS).set()),
                                   self.at(&Rate::COMPDRVFORCETERM, item)));
      T::reverseEquations(p, 70, gp, t,
                          {"QZ_Eqn13", "QZ_Eqn14", "QZ_Eqn15", "QZ_Eqn16", "QZ_Eqn17", 355582528, "QZ_Eqn19",
                           "QZ_Eqn20", "QZ_Eqn21"});
      // The basis selects one form of the rate row; a basis that is neither of these two states no
      // rate row.
      p.when(equals(e->*&U::RBASIS, "Reac-Vol"), [&] {
         // With every factor at 1, an adsorption expression of 2 and a net of 6, the row is zero
         // at a rate of 3.
         p.eq("ReactionRate", 71, rate() - (rateFactor() * (Expr(e->*&U::RATEUNITCONV) * net())));
       }).elseIf(equals(e->*&U::RBASIS, "Cat-Wt"), [&] {
        const auto phase = e->*&U::PHASE;
        // On a catalyst weight basis the left side also carries the phase's holdup, and the right
        // side the catalyst per bed volume and its effectiveness. A voidage of 0.4 and a density
        // of 1000 scale the net rate by 0.6 * 1000 = 600, before the effectiveness is applied.
        p.eq(
            "ReactionRate", 71,
            (rate() * Expr(external(&Rate::HOLDUP).at(phase))) -
                (rateFactor() *
                 ((Expr(e->*&U::RATEUNITCONV) * (1.0 - Expr(cm->*&QZ_KOBRXNBASECFGMODEL::BEDVOIDAGE))) *
                  ((Expr(cm->*&QZ_KOBRXNBASECFGMODEL::CATDENSITY) * Expr(external(&Rate::CATEFF).at(phase))) *
                   net()))));
      });
    });
    return p;
  }();
  return program;
}
