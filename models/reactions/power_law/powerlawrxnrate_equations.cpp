// The power-law rate equations: the rate constant, the concentrations in the user's unit, the
// component powers, the forward driving force, the reverse reaction (or its fixed values) and the
// rate, in groups 51 to 56. A reaction the configuration lacks states nothing (the lookup is on
// record); a missing configuration model or converter skips the rows that read it.
#include "declarations/equations/equations.h"
#include "models/reactions/power_law/powerlaw_terms.h"

namespace {

using namespace decl;
using namespace powerlaw;
using CM = QZ_KOBRXNCFGMODEL;

}  // namespace

const Program& QZ_POWERLAWRXNRATE::EquationProgram() {
  static const Program program = [] {
    Program p;
    const TextIndex j = p.textIndex(), item = p.textIndex();
    const IntIndex i = p.intIndex();
    const auto self = decl::self<M>();
    const Entry e = entry();
    const auto cm = configurationModel();
    const auto pl = parameters();
    const rates::Temperature t{external(&M::T), global(&M::C_TO_K)};
    const Expr k = ofReaction(&M::K), krev = ofReaction(&M::KREV);
    const Expr term = ofReaction(&M::DRVFORCETERM), termRev = ofReaction(&M::DRVFORCETERMREV);
    const Expr dfc = member(&M::DFC), scale = member(&M::DRVSCALE);
    const auto concUser = self.at(&M::CONCUSER, j);
    // The floor keeps the power defined when CONCUSER is zero or negative: -2 to the power 0.5 has
    // no real value, 1e-35 to the power 0.5 has one.
    const auto floored = [&](Expr exponent) { return pow(max(concUser, 1e-35), exponent); };
    const Condition standardPower = equals(cm->*&CM::POWMETHOD, "Standard");
    const auto net = [&] { return (k * term) - (krev * termRev); };
    const auto rateFactor = [&] { return Expr(global(&M::HR_TO_S)) * Expr(e->*&U::RATEUNITCONV); };

    p.when(exists(e), [&] {
      rates::rateConstant(p, 51, e, k, t, global(&M::R));
      // ACTIVECOMPS is the union that starting statement 11 fills, so it must be set first. The
      // index i takes the one value of IRXNCONCTYPE; if that parameter is missing the set is empty
      // and no concentration row is stated.
      p.loop(
          {over(j, member(&M::ACTIVECOMPS).set()), over(i, rates::onlyValueOf(external(&M::IRXNCONCTYPE)))},
          [&] {
            p.eq(
                "QZ_Eqn6", 52,
                rates::userConcentration(concUser, external(&M::DRVFORCE).at(i).at(&QZ_MF2CONC::CONC, j), e));
          });
      p.loop(over(j, (e->*&U::ACTIVECOMPS).set()), [&] {
        const auto power = self.at(&M::COMPDRVFORCETERM, j);
        const Expr exponent = e.at(&U::EXPONENT, j);
        p.when(standardPower, [&] {
           p.when(oneOf(e->*&U::CBASIS, {"Partial pressure", "Fugacity"}), [&] {
              // The factor 0.001 * CONCUNITCONV1 changes the size of the residual, not its root; a
              // CONCUNITCONV1 of 100000 gives the same 100 that the other bases use.
              p.eq("QZ_Eqn7", 53,
                   neg(0.001 * (Expr(e->*&U::CONCUNITCONV1) * (Expr(power) - floored(exponent)))));
            }).otherwise([&] { p.eq("QZ_Eqn8", 53, neg(100 * (Expr(power) - floored(exponent)))); });
         }).otherwise([&] {
          // The procedure receives CONCUSER without the 1e-35 floor, and EPSPOW as its third
          // input. It replaces the explicit row for this component and shares group 53.
          p.procedure(rates::power("QZ_Eqn9", 53, 355565504, arg(concUser), arg(e.at(&U::EXPONENT, j)),
                                   arg(cm->*&CM::EPSPOW), arg(power)));
        });
      });
      p.eq("DFTerm", 54,
           rates::drivingForceTerm(term, scale, dfc, over(item, (e->*&U::ACTIVECOMPS).set()),
                                   self.at(&M::COMPDRVFORCETERM, item)));
      // The order must follow ReverseNames, since two swapped strings would still compile. The
      // last name is left out and stays null, so an irreversible reaction gets no row for DFCREV.
      Terms::reverseEquations(p, 55, pl, t,
                              {"QZ_Eqn14", "QZ_Eqn15", "QZ_Eqn16", "QZ_Eqn17", "QZ_Eqn18", 355559680,
                               "QZ_Eqn20", "QZ_Eqn21", "QZ_Eqn22"});
      p.when(equals(e->*&U::RBASIS, "Reac-Vol"), [&] {
         p.eq("ReactionRate", 56, Expr(ofReaction(&M::RATE)) - (rateFactor() * (scale * net())));
       }).elseIf(equals(e->*&U::RBASIS, "Cat-Wt"), [&] {
        const auto phase = e->*&U::PHASE;
        // HOLDUP multiplies RATE here, so the row has no division to guard, unlike the starting
        // value. An RBASIS other than these two states no rate row.
        p.eq("ReactionRate", 56,
             (Expr(ofReaction(&M::RATE)) * Expr(external(&M::HOLDUP).at(phase))) -
                 (rateFactor() *
                  ((scale * (1.0 - Expr(cm->*&QZ_KOBRXNBASECFGMODEL::BEDVOIDAGE))) *
                   ((Expr(cm->*&QZ_KOBRXNBASECFGMODEL::CATDENSITY) * Expr(external(&M::CATEFF).at(phase))) *
                    net()))));
      });
    });
    return p;
  }();
  return program;
}
