// The LHHW rate equations: the concentrations in the user's unit, the adsorption constants and
// contributions, the adsorption expression, the rate constant, the forward driving force, the
// reverse reaction (or its fixed values) and the rate over the adsorption expression, in groups 57
// to 65. A reaction the configuration lacks, or its LHHW parameters, states nothing (the lookup is on
// record); a missing adsorption term skips its rows.
#include "declarations/equations/equations.h"
#include "models/reactions/glhhw/adsorption_forms.h"
#include "models/reactions/lhhw/lhhw_terms.h"

namespace {

using namespace decl;
using namespace lhhw;
using CM = QZ_KOBRXNCFGMODEL;
using A = QZ_ADSPARAM;

}  // namespace

const Program& QZ_LHHWRXNRATE::EquationProgram() {
  // The rows are recorded once and shared by all models. Each p.eq takes an expression that has to
  // equal zero, so the signs inside a row matter only relative to each other.
  static const Program program = [] {
    Program p;
    const TextIndex j = p.textIndex(), item = p.textIndex();
    const IntIndex i = p.intIndex(), term = p.intIndex(), t2 = p.intIndex();
    const auto self = decl::self<M>();
    const Entry e = entry();
    const auto cm = configurationModel();
    const auto lh = parameters();
    const rates::Temperature t{external(&M::T), global(&M::C_TO_K)};
    const Expr k = ofReaction(&M::K), krev = ofReaction(&M::KREV);
    const Expr drive = ofReaction(&M::DRVFORCETERM), driveRev = ofReaction(&M::DRVFORCETERMREV);
    const Expr dfc = member(&M::DFC), scale = member(&M::DRVSCALE);
    const Expr express = member(&M::ADSEXPRESS), adsScale = member(&M::ADSSCALE);
    const auto concUser = self.at(&M::CONCUSER, j);
    const Condition standardPower = equals(cm->*&CM::POWMETHOD, "Standard");
    // Both rate bases below use this one form, which matches the net rate in the starting values;
    // change the two together.
    const auto net = [&] { return (k * drive) - (krev * driveRev); };
    const auto scaled = [&] { return (scale / adsScale) * Expr(global(&M::HR_TO_S)); };
    // A component's power: the ratio form, or the power procedure under the name and site given.
    const auto power = [&](const char* name, int offset, const char* site, int32_t id, auto exponent,
                           auto output) {
      // Both branches carry the same group number, since a component gets either the equation or
      // the procedure, never both. POWMETHOD decides this for the adsorption powers and the
      // forward driving-force powers alike.
      p.when(standardPower, [&] {
         p.eq(name, offset, rates::powerFactor(output, concUser, exponent));
       }).otherwise([&] {
        p.procedure(
            rates::power(site, offset, id, arg(concUser), arg(exponent), arg(cm->*&CM::EPSPOW), arg(output)));
      });
    };

    p.when(exists(e) && exists(lh), [&] {
      // The index i takes the single value of IRXNCONCTYPE, which makes it usable as the index
      // into DRVFORCE; it adds no further rows per component.
      p.loop(
          {over(j, member(&M::ACTIVECOMPS).set()), over(i, rates::onlyValueOf(external(&M::IRXNCONCTYPE)))},
          [&] {
            p.eq(
                "QZ_Eqn1", 57,
                rates::userConcentration(concUser, external(&M::DRVFORCE).at(i).at(&QZ_MF2CONC::CONC, j), e));
          });
      p.loop(over(term, member(&M::ADSTERMSET).set()), [&] {
        // Passed on in the order 1 to 4, the same order in which the starting values hand them to
        // their correlation, so that both describe the same constant.
        const auto coefficient = [&](int n) { return Expr(lh.at(&P::KADSCOEF, term, n)); };
        ::adsorption::constants(p, "LnKadsTerm", "KadsTerm", 58, self.at(&M::LNKADS, term),
                                self.at(&M::KADS, term),
                                {coefficient(1), coefficient(2), coefficient(3), coefficient(4)}, t);
      });
      p.loop(over(term, member(&M::ADSTERMSET).set()), [&] {
        p.when(exists(lhhw::adsorption(term)), [&] {
          // Only the term's own components get a row. These are the elements statement 28 set
          // free; a row for any other would determine a value that is already fixed.
          p.loop(over(j, (lhhw::adsorption(term)->*&A::ACTIVECOMPS).set()), [&] {
            power("QZ_Eqn4", 59, "QZ_Eqn5", 355568752, lhhw::adsorption(term).at(&A::EXPONENT, j),
                  self.at(&M::ADSCOMPDRVFORCETERM, term, j));
          });
        });
      });
      // Without terms the row reads ADSEXPRESS - 1 = 0, so the expression is 1 and the rate is not
      // reduced. The other branch uses its own indices t2 and item, as the sum over terms and the
      // product over components run inside a single row.
      p.when(numberOf(lh->*&P::NADSTERM) == 0, [&] { p.eq("QZ_Eqn6", 60, -1.0 + express); }).otherwise([&] {
        p.eq("AdsExpressTerm", 60,
             ::adsorption::expression(express, adsScale, over(t2, member(&M::ADSTERMSET).set()),
                                      self.at(&M::KADS, t2),
                                      over(item, (lhhw::adsorption(t2)->*&A::ACTIVECOMPS).set()),
                                      self.at(&M::ADSCOMPDRVFORCETERM, t2, item), lh->*&P::ADS_POWER));
      });
      rates::rateConstant(p, 61, e, k, t, global(&M::R));
      // These rows give the factors that DFTerm multiplies together below, over the same component
      // set; the two loops have to keep to one set.
      p.loop(over(j, (e->*&U::ACTIVECOMPS).set()), [&] {
        power("QZ_Eqn13", 62, "QZ_Eqn14", 355571440, e.at(&U::EXPONENT, j), self.at(&M::COMPDRVFORCETERM, j));
      });
      p.eq("DFTerm", 63,
           rates::drivingForceTerm(drive, scale, dfc, over(item, (e->*&U::ACTIVECOMPS).set()),
                                   self.at(&M::COMPDRVFORCETERM, item)));
      // Called for irreversible reactions too, because the rate rows below read KREV and
      // DRVFORCETERMREV in either case.
      Terms::reverseEquations(p, 64, lh, t,
                              {"QZ_Eqn19", "QZ_Eqn20", "QZ_Eqn21", "QZ_Eqn22", "QZ_Eqn23", 355577488,
                               "QZ_Eqn25", "QZ_Eqn27", "QZ_Eqn28", "QZ_Eqn26"});
      const Expr rate = ofReaction(&M::RATE);
      p.when(equals(e->*&U::RBASIS, "Reac-Vol"), [&] {
         // RATE is multiplied by the expression instead of the right side being divided by it, so
         // the row has no division by ADSEXPRESS. With ADSEXPRESS = 2 and a scaled net term of 10,
         // RATE is 5.
         p.eq("ReactionRate", 65, (rate * express) - (scaled() * (Expr(e->*&U::RATEUNITCONV) * net())));
       }).elseIf(equals(e->*&U::RBASIS, "Cat-Wt"), [&] {
        const auto phase = e->*&U::PHASE;
        // HOLDUP likewise multiplies RATE here, without the 1e-5 that the starting value adds to
        // its divisor. The starting rate is therefore very slightly off this row's solution.
        p.eq("ReactionRate", 65,
             ((rate * express) * Expr(external(&M::HOLDUP).at(phase))) -
                 (scaled() *
                  ((Expr(e->*&U::RATEUNITCONV) * (1.0 - Expr(cm->*&QZ_KOBRXNBASECFGMODEL::BEDVOIDAGE))) *
                   ((Expr(cm->*&QZ_KOBRXNBASECFGMODEL::CATDENSITY) * Expr(external(&M::CATEFF).at(phase))) *
                    net()))));
      });
    });
    return p;
  }();
  return program;
}
