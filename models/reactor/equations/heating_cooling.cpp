// The heating duty by the heating option and the cooling duty by the cooling option; away from the
// integrating solution mode the cumulative duties and medium flows relax to zero, otherwise they
// integrate their rates (conditional blocks the host chooses between).
#include <functional>

#include "models/reactor/equations/procedure_sites.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

// The part of a heating or cooling surface below the liquid level, from 0 to 1.
Expr wettedPart(Expr bottom, Expr top) {
  // A level of 2 on a surface from 1 to 3 gives about 0.5. The lower bound on the height prevents
  // division by zero when top equals bottom. The same 1e-05 added to the level then makes such a
  // surface count as fully wetted once the level reaches it, and as dry when the level is clearly
  // below.
  return max(0, min(1, ((1e-05 + m(&R::LEVEL)) - bottom) / max(top - bottom, 1e-05)));
}

// A surface's duty: by its whole coefficient-area product with vapour alone, else by the part below
// the level.
void transfer(Program& p, const char* wetted, const char* whole, int group, Expr duty, Expr ua, Expr bottom,
              Expr top, const std::function<Expr()>& difference) {
  const Expr KW_TO_GJ_HR = global(&R::KW_TO_GJ_HR);
  // The duty takes the sign of the temperature difference, so a medium colder than the contents
  // gives a negative duty. With ua = 100, a half-wetted surface and a difference of 20, it is 1000
  // * KW_TO_GJ_HR; with vapour alone the level is ignored and it is 2000 * KW_TO_GJ_HR.
  p.when(!is(&R::VALIDPHASES, "Vapor-Only"), [&] {
     p.eq(wetted, group, duty - (ua * wettedPart(bottom, top)) * (KW_TO_GJ_HR * difference()));
   }).otherwise([&] { p.eq(whole, group, duty - (ua * KW_TO_GJ_HR) * difference()); });
}

}  // namespace

void declareHeatingCooling(Program& p) {
  const Expr T = m(&R::T), Q = m(&R::Q), QHT = m(&R::QHT), QL = m(&R::QL), QCOOL = m(&R::QCOOL);
  const Expr UA = m(&R::UA), BOT = m(&R::L_UA_BOT), TOP = m(&R::L_UA_TOP), T_MED = m(&R::T_MED);
  const Expr UACOOL = m(&R::UACOOL), CBOT = m(&R::L_UACOOL_BOT), CTOP = m(&R::L_UACOOL_TOP);
  const Expr FL_MED = m(&R::FL_MED), HEATCP = m(&R::HEATCP), TMED_IN = m(&R::TMED_IN),
             TMED_OUT = m(&R::TMED_OUT);
  // The duties are per hour, and this factor brings a time derivative to the same basis. It is
  // 3600 for a TIMESCALER of 1 and 1 for a TIMESCALER of 3600.
  const Expr GJ_TO_KJ = global(&R::GJ_TO_KJ), rate = 3600 / m(&R::TIMESCALER);
  // The latent duty is kept without a sign; condensing adds it as heat to the reactor and
  // evaporating takes it as heat removed.
  const Expr latent = 0.001 * (FL_MED * m(&R::LAMBDAHEAT));
  auto heat = [&](const char* name, Expr residual) { p.eq(name, 297, std::move(residual)); };
  auto cool = [&](const char* name, Expr residual) { p.eq(name, 298, std::move(residual)); };
  auto medium = [&] { return T_MED - T; };

  // Each branch must determine Q. "Constant Duty" is absent from this chain because the energy
  // balance declares its procedure.
  p.when(is(&R::HEATOPT, "Constant temperature"),
         [&] { transfer(p, "QZ_Eqn424", "QZ_Eqn425", 297, Q, UA, BOT, TOP, medium); })
      .elseIf(is(&R::HEATOPT, "LMTD"),
              [&] {
                transfer(p, "QZ_Eqn426", "QZ_Eqn427", 297, Q, UA, BOT, TOP, [&] { return m(&R::LMTD); });
                // Heat given to the reactor is heat lost by the medium, so an outlet colder than
                // the inlet makes Q positive. The floor of EPS on the flow keeps TMED_OUT in the
                // equation, given a nonzero HEATCP, when the medium stops.
                heat("QZ_Eqn428",
                     Q + ((max(FL_MED, global(&R::EPS)) * HEATCP) * (TMED_OUT - TMED_IN)) / GJ_TO_KJ);
                // The reactor temperature is passed for both ends of its side, since the contents
                // have one temperature, while the medium has separate inlet and outlet
                // temperatures.
                p.procedure(
                    call<QZProc_PLMTD>("QZ_Eqn429", 297, 392671616,
                                       {arg(m(&R::T)), arg(m(&R::TMED_IN)), arg(m(&R::T)),
                                        arg(m(&R::TMED_OUT)), constant("Countercurrent"), arg(m(&R::LMTD))}));
              })
      .elseIf(is(&R::HEATOPT, "Condensing"),
              [&] {
                transfer(p, "QZ_Eqn430", "QZ_Eqn431", 297, QHT, UA, BOT, TOP, medium);
                heat("QZ_Eqn432", QL - latent);
                // The duty is limited by the surface or by the condensing medium, whichever gives
                // less. QHT = 5 and QL = 3 give Q = 3.
                heat("QZ_Eqn433", Q - min(QHT, QL));
              })
      .elseIf(is(&R::HEATOPT, "Evaporating"),
              [&] {
                transfer(p, "QZ_Eqn434", "QZ_Eqn435", 297, QHT, UA, BOT, TOP, medium);
                heat("QZ_Eqn436", QL + latent);
                // Evaporation makes QL negative, so the smaller cooling effect is the larger
                // number. QHT = -5 and QL = -3 give Q = -3.
                heat("QZ_Eqn437", Q - max(QHT, QL));
              })
      .elseIf(is(&R::HEATOPT, "Dynamic"), [&] {
        // The medium is treated as mixed at its outlet temperature, which therefore drives the
        // transfer. The balance below makes the heat stored in MASS_MED equal to the heat brought
        // by the flow minus Q.
        transfer(p, "QZ_Eqn438", "QZ_Eqn439", 297, Q, UA, BOT, TOP, [&] { return TMED_OUT - T; });
        heat("QZ_Eqn440", ((m(&R::MASS_MED) * HEATCP) * (m(&R::TMED_OUT).der() * rate)) / GJ_TO_KJ +
                              (Q - ((FL_MED * HEATCP) * (TMED_IN - TMED_OUT)) / GJ_TO_KJ));
      });

  p.when(is(&R::COOLOPT, "Constant duty"),
         [&] {
           p.procedure(
               call<QZProc_PQSPEC>("QZ_Eqn441", 298, 392671952,
                                   {arg(m(&R::QCOOLR)), arg(m(&R::T)), arg(global(&R::T_MIN)),
                                    arg(global(&R::T_MAX)), arg(global(&R::DELTA_T)), arg(m(&R::QCOOL))}));
         })
      .elseIf(is(&R::COOLOPT, "Constant temperature"),
              [&] {
                // The coolant temperature comes first, so cooling gives a negative QCOOL. The
                // energy balance adds QCOOL to the inflow side and relies on that sign.
                transfer(p, "QZ_Eqn442", "QZ_Eqn443", 298, QCOOL, UACOOL, CBOT, CTOP,
                         [&] { return m(&R::TCOOL) - T; });
              })
      .elseIf(is(&R::COOLOPT, "LMTD"), [&] {
        transfer(p, "QZ_Eqn444", "QZ_Eqn445", 298, QCOOL, UACOOL, CBOT, CTOP,
                 [&] { return m(&R::LMTDCOOL); });
        cool("QZ_Eqn446",
             QCOOL + ((m(&R::FMCOOL) * m(&R::CPCOOL)) * (m(&R::TCOOL_OUT) - m(&R::TCOOL_IN))) / GJ_TO_KJ);
        p.procedure(
            call<QZProc_PLMTD>("QZ_Eqn447", 298, 392673072,
                               {arg(m(&R::T)), arg(m(&R::TCOOL_IN)), arg(m(&R::T)), arg(m(&R::TCOOL_OUT)),
                                constant("Countercurrent"), arg(m(&R::LMTDCOOL))}));
      });

  // The conditional blocks below all compare SOLMODE with 1, the integrating mode.
  p.procedure(call<QZProc_PSOLMODE>("QZ_Eqn448", 299, 392670608, {arg(m(&R::SOLMODE))}));
  // Each cumulative amount X: $X + X away from the integrating mode, else $X * rate - its rate.
  auto relaxOrIntegrate = [&](const char* block, int group, const char* relax, const char* integrate,
                              auto amount, Expr integrand) {
    // The tolerance stands in for an exact comparison of a real variable with 1. The first block
    // applies when SOLMODE differs from 1, the second when it matches.
    p.conditional(
        block, abs(-1.0 + m(&R::SOLMODE)) >= 1e-05, [&] { p.eq(relax, group, m(amount).der() + m(amount)); },
        [&] { p.eq(integrate, group, m(amount).der() * rate - integrand); });
  };
  p.conditional(
      "QZ_If194", abs(-1.0 + m(&R::SOLMODE)) >= 1e-05,
      [&] {
        p.eq("QZ_Eqn449", 300, m(&R::QCUM).der() + m(&R::QCUM));
        p.eq("QZ_Eqn450", 300, m(&R::QCOOLCUM).der() + m(&R::QCOOLCUM));
      },
      [&] {
        // With TIMESCALER = 1 and Q = 7.2 the derivative is 7.2 / 3600 = 0.002 per unit of time.
        p.eq("QZ_Eqn451", 300, m(&R::QCUM).der() * rate - Q);
        p.eq("QZ_Eqn452", 300, m(&R::QCOOLCUM).der() * rate - QCOOL);
      });
  // The medium total is declared just for the two options tested here, and needs a FL_MED that the
  // heating equations use.
  p.when(is(&R::HEATOPT, "LMTD") || is(&R::HEATOPT, "Condensing"),
         [&] { relaxOrIntegrate("QZ_If196", 301, "QZ_Eqn453", "QZ_Eqn454", &R::FL_MEDCUM, FL_MED); });
  p.when(is(&R::COOLOPT, "LMTD"),
         [&] { relaxOrIntegrate("QZ_If198", 302, "QZ_Eqn455", "QZ_Eqn456", &R::FMCOOLCUM, m(&R::FMCOOL)); });
}

}  // namespace vorta3::reactor_equations
