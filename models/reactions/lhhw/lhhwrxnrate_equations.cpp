// The LHHW rate equations: the concentrations in the user's unit, the adsorption constants and
// contributions, the adsorption expression, the rate constant, the forward driving force, the
// reverse reaction (or its fixed values) and the rate over the adsorption expression, in groups 57
// to 65. A reaction the configuration lacks, or its LHHW parameters, states nothing (the lookup is on
// record); a missing adsorption term skips its rows.
#include "declarations/equations/equations.h"
#include "models/reactions/lhhw/lhhw_terms.h"

namespace {

using namespace decl;
using namespace lhhw;
using CM = QZ_KOBRXNCFGMODEL;
using A = QZ_ADSPARAM;

}  // namespace

int QZ_LHHWRXNRATE::SetUpEquations() {
  return decl::setUpEquations(*this, BaseType::SetUpEquations(), EquationProgram(), m_pOwner, m_ownGroupBase,
                              m_ownEquations);
}

int QZ_LHHWRXNRATE::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  return decl::jacPattern(
      *this, p, q, [&] { return BaseType::JacPattern(p, q, r); }, EquationProgram(), m_ownGroupBase,
      m_ownPatternEntries);
}

const Program& QZ_LHHWRXNRATE::EquationProgram() {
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
    const Expr dfc = member(&M::DFC), dfcRev = member(&M::DFCREV), scale = member(&M::DRVSCALE);
    const Expr express = member(&M::ADSEXPRESS), adsScale = member(&M::ADSSCALE);
    const auto concUser = self.at(&M::CONCUSER, j);
    const Condition standardPower = equals(cm->*&CM::POWMETHOD, "Standard");
    const auto net = [&] { return (k * drive) - (krev * driveRev); };
    const auto scaled = [&] { return (scale / adsScale) * Expr(global(&M::HR_TO_S)); };
    // A component's power: the ratio form, or the power procedure under the name and site given.
    const auto power = [&](const char* name, int offset, const char* site, int32_t id, auto exponent,
                           auto output) {
      p.when(standardPower, [&] {
         p.eq(name, offset, rates::powerFactor(output, concUser, exponent));
       }).otherwise([&] {
        p.procedure(
            rates::power(site, offset, id, arg(concUser), arg(exponent), arg(cm->*&CM::EPSPOW), arg(output)));
      });
    };

    p.when(exists(e) && exists(lh), [&] {
      p.loop(
          {over(j, member(&M::ACTIVECOMPS).set()), over(i, rates::onlyValueOf(external(&M::IRXNCONCTYPE)))},
          [&] {
            p.eq(
                "QZ_Eqn1", 57,
                rates::userConcentration(concUser, external(&M::DRVFORCE).at(i).at(&QZ_MF2CONC::CONC, j), e));
          });
      p.loop(over(term, member(&M::ADSTERMSET).set()), [&] {
        const auto coefficient = [&](int n) { return Expr(lh.at(&P::KADSCOEF, term, n)); };
        p.eq("LnKadsTerm", 58,
             adsorptionLogarithm(self.at(&M::LNKADS, term), coefficient(1), coefficient(2), coefficient(3),
                                 coefficient(4), t));
        p.eq("KadsTerm", 58, Expr(self.at(&M::KADS, term)) - exp(self.at(&M::LNKADS, term)));
      });
      p.loop(over(term, member(&M::ADSTERMSET).set()), [&] {
        p.when(exists(adsorption(term)), [&] {
          p.loop(over(j, (adsorption(term)->*&A::ACTIVECOMPS).set()), [&] {
            power("QZ_Eqn4", 59, "QZ_Eqn5", 355568752, adsorption(term).at(&A::EXPONENT, j),
                  self.at(&M::ADSCOMPDRVFORCETERM, term, j));
          });
        });
      });
      p.when(numberOf(lh->*&P::NADSTERM) == 0, [&] { p.eq("QZ_Eqn6", 60, -1.0 + express); }).otherwise([&] {
        p.eq("AdsExpressTerm", 60,
             adsorptionExpression(express, adsScale, over(t2, member(&M::ADSTERMSET).set()),
                                  self.at(&M::KADS, t2), over(item, (adsorption(t2)->*&A::ACTIVECOMPS).set()),
                                  self.at(&M::ADSCOMPDRVFORCETERM, t2, item), lh->*&P::ADS_POWER));
      });
      rates::rateConstant(p, 61, e, k, t, global(&M::R));
      p.loop(over(j, (e->*&U::ACTIVECOMPS).set()), [&] {
        power("QZ_Eqn13", 62, "QZ_Eqn14", 355571440, e.at(&U::EXPONENT, j), self.at(&M::COMPDRVFORCETERM, j));
      });
      p.eq("DFTerm", 63,
           rates::drivingForceTerm(drive, scale, dfc, over(item, (e->*&U::ACTIVECOMPS).set()),
                                   self.at(&M::COMPDRVFORCETERM, item)));
      p.when(equals(e->*&U::REVERSIBLE, "Yes"), [&] {
         p.when(equals(e->*&U::REVPARAMCALC, "User-Specified"), [&] {
            p.eq("DFConst", 64,
                 dfc - rates::drivingForceConstant(lh->*&P::AF, lh->*&P::BF, lh->*&P::CF, lh->*&P::DF, t));
            p.eq("DFConstRev", 64,
                 dfcRev - rates::drivingForceConstant(lh->*&P::AR, lh->*&P::BR, lh->*&P::CR, lh->*&P::DR, t));
            p.eq("RateConstantRev", 64, krev - k);
          }).otherwise([&] {
           p.eq("QZ_Eqn19", 64, -1.0 + dfc);
           p.eq("QZ_Eqn20", 64, -1.0 + dfcRev);
           p.eq("QZ_Eqn21", 64, (krev * Expr(ofReaction(&M::KEQ))) - k);
         });
         p.loop(over(j, (e->*&U::ACTIVECOMPSREV).set()), [&] {
           power("QZ_Eqn22", 64, "QZ_Eqn23", 355577488, e.at(&U::EXPONENTREV, j),
                 self.at(&M::COMPDRVFORCETERMREV, j));
         });
         p.eq("DFTermrev", 64,
              rates::drivingForceTerm(driveRev, scale, dfcRev, over(item, (e->*&U::ACTIVECOMPSREV).set()),
                                      self.at(&M::COMPDRVFORCETERMREV, item)));
       }).otherwise([&] {
        p.eq("QZ_Eqn25", 64, -1.0 + dfc);
        p.eq("QZ_Eqn26", 64, single(dfcRev));
        p.eq("QZ_Eqn27", 64, single(driveRev));
        p.eq("QZ_Eqn28", 64, single(krev));
      });
      const Expr rate = ofReaction(&M::RATE);
      p.when(equals(e->*&U::RBASIS, "Reac-Vol"), [&] {
         p.eq("ReactionRate", 65, (rate * express) - (scaled() * (Expr(e->*&U::RATEUNITCONV) * net())));
       }).elseIf(equals(e->*&U::RBASIS, "Cat-Wt"), [&] {
        const auto phase = e->*&U::PHASE;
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
