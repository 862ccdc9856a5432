// The component balances, one per component, in a vapour-only, a liquid and a vapour-liquid form,
// each with reverse flow or plain flows, and the relations between component and total holdups.
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

// The flow sums of one multiport for the component c of the enclosing loop, over the connections k.
struct Flows {
  // The index c stays free here, so these sums make sense only inside a loop over c, while k is
  // bound anew by each sum and can therefore be shared by all of them.
  TextIndex c, k;

  template <class P>
  Expr F(P R::*x) const {
    return connection(x, k)->*&QZ_MAINPORT::F;
  }
  // The forward part of each connection's flow with its own composition.
  template <class P>
  Expr FWD(P R::*x) const {
    // A flow of 5 gives 5 * Z and a flow of -5 gives 0, leaving that connection to REV.
    return sum({over(k, connectionSet(x))}, max(0, F(x)) * connection(x, k).at(&QZ_MAINPORT::Z, c));
  }
  // The reverse part with the composition of the material that flows back.
  template <class P>
  Expr REV(P R::*x) const {
    // The minus sign is kept: a flow of -5 with ZREV at 0.2 gives -1. The balances therefore add
    // REV to FWD to get the net flow, for feeds and outlets alike.
    return sum({over(k, connectionSet(x))}, min(0, F(x)) * connection(x, k).at(&Port::ZREV, c));
  }
  template <class P>
  Expr FLOW(P R::*x) const {
    // The sign of F is not looked at, so a negative flow would also carry Z; the balances use this
    // form only when the reverse-flow condition is off.
    return sum({over(k, connectionSet(x))}, F(x) * connection(x, k).at(&QZ_MAINPORT::Z, c));
  }
};

}  // namespace

void declareComponentBalances(Program& p) {
  const TextIndex c = p.textIndex(), k = p.textIndex();
  const Flows f{c, k};
  const auto IN_F = &R::IN_F;
  const auto OUT_P = &R::OUT_P;
  const auto OUT_V = &R::OUT_V;
  const auto OUT_L = &R::OUT_L;
  const Expr M = m(&R::M), KTC = global(&R::KTC), TOL_MCP = global(&R::TOL_MCP);
  const Expr FV_OVER = m(&R::FV_OVER), FL_OVER = m(&R::FL_OVER);
  auto Z = [&] { return at(&R::Z, c); };
  auto X = [&] { return at(&R::X, c); };
  auto Y = [&] { return at(&R::Y, c); };
  auto TRATE = [&] { return at(&R::TRATE, c); };
  auto RATEELEC = [&] { return at(&R::RATEELEC, c); };
  // The derivative is rescaled by 3600 / TIMESCALER before it meets the flows: the factor is 1 at
  // TIMESCALER = 3600 and 60 at TIMESCALER = 60.
  auto accumulation = [&](auto holdup) { return at(holdup, c).der() * (3600 / m(&R::TIMESCALER)); };
  auto controller = [&] { return (KTC * M) * RATEELEC(); };
  // MC follows from MCP by an algebraic relation. With MCP = 2, RATEELEC = 0.5 and TOL_MCP = 0.01,
  // MC is 2 * 1.5 + 0.005 = 3.005; at RATEELEC = 0 the two are equal. The TOL_MCP term lets
  // RATEELEC still move MC when MCP is 0.
  auto MCfromMCP = [&] {
    return at(&R::MC, c) - (at(&R::MCP, c) * (1.0 + RATEELEC()) + TOL_MCP * RATEELEC());
  };
  // The reverse-flow and the plain balance of the single-phase forms: vent or overflow with Z.
  auto reverseSingle = [&](Expr over) {
    return (f.FWD(OUT_L) + f.REV(OUT_L)) +
           ((f.FWD(OUT_V) + f.REV(OUT_V)) +
            ((over * Z() + accumulation(&R::MC)) +
             (f.REV(OUT_P) + (f.FWD(OUT_P) - ((TRATE() + f.FWD(IN_F)) + f.REV(IN_F))))));
  };
  auto plainSingle = [&](Expr over) {
    return (f.FLOW(OUT_V) + over * Z()) +
           (accumulation(&R::MC) + (f.FLOW(OUT_L) + (f.FLOW(OUT_P) - (TRATE() + f.FLOW(IN_F)))));
  };
  const Condition initNo = is(&R::INIT, "No");
  // Both switches must be on; with either one off, the plain flows are used.
  const Condition rf = isTrue(global(&R::GLOBALRFLOW)) && isTrue(m(&R::PDRIVEN));
  const Condition compsNo = is(&R::TRUECOMPS, "NO");
  const Condition l3 = oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"});
  const Condition vl3 =
      oneOf(m(&R::VALIDPHASES), {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"});
  // Whatever reads c, such as the flow sums and Z(), has to be built inside this loop; sumZ binds
  // c itself and is stated once, outside it.
  auto eachComponent = [&](const std::function<void()>& body) { p.loop(over(c, components()), body); };
  auto eq = [&](const char* name, Expr residual) { p.eq(name, 287, std::move(residual)); };
  auto sumZ = [&] { return -1.0 + sum({over(c, components())}, at(&R::Z, c)); };

  // The balances with their derivatives exist only while INIT is "No"; otherwise just the
  // relations between MC and the total holdups remain.
  p.when(initNo, [&] {
     p.when(is(&R::VALIDPHASES, "Vapor-Only"),
            [&] {
              p.when(rf, [&] {
                 eachComponent([&] { eq("QZ_Eqn196", reverseSingle(FV_OVER)); });
               }).otherwise([&] { eachComponent([&] { eq("QZ_Eqn197", plainSingle(FV_OVER)); }); });
              // Summed over the components, this and the next equation make the MC add up to M, so
              // no separate total is stated.
              eachComponent([&] { eq("QZ_Eqn198", at(&R::MC, c) - M * Z()); });
              eq("QZ_Eqn199", sumZ());
            })
         .elseIf(
             l3,
             [&] {
               p.when(rf, [&] {
                  eachComponent([&] {
                    // With TRUECOMPS at "NO" the balance accumulates MC itself. Otherwise it
                    // accumulates MCP and gains the controller term, and a second equation is
                    // needed to tie MC to MCP.
                    p.when(compsNo, [&] { eq("QZ_Eqn200", reverseSingle(FL_OVER)); }).otherwise([&] {
                      eq("QZ_Eqn201",
                         accumulation(&R::MCP) -
                             ((((((((((TRATE() + f.FWD(IN_F)) + f.REV(IN_F)) - f.FWD(OUT_P)) - f.REV(OUT_P)) -
                                   f.FWD(OUT_L)) -
                                  f.REV(OUT_L)) -
                                 f.FWD(OUT_V)) -
                                f.REV(OUT_V)) -
                               FL_OVER * Z()) +
                              controller()));
                      eq("QZ_Eqn202", MCfromMCP());
                    });
                  });
                }).otherwise([&] {
                 eachComponent([&] {
                   p.when(compsNo, [&] { eq("QZ_Eqn203", plainSingle(FL_OVER)); }).otherwise([&] {
                     eq("QZ_Eqn204",
                        accumulation(&R::MCP) -
                            ((((((TRATE() + f.FLOW(IN_F)) - f.FLOW(OUT_P)) - f.FLOW(OUT_L)) - f.FLOW(OUT_V)) -
                              FL_OVER * Z()) +
                             controller()));
                     eq("QZ_Eqn205", MCfromMCP());
                   });
                 });
               });
               // Two liquids share this form too: one composition Z stands for the whole holdup M.
               eachComponent([&] { eq("QZ_Eqn206", at(&R::MC, c) - M * Z()); });
               eq("QZ_Eqn207", sumZ());
             })
         .elseIf(vl3, [&] {
           p.when(rf, [&] {
              eachComponent([&] {
                p.when(compsNo, [&] {
                   // Here the two overflow terms are separate, FL_OVER leaving with X and FV_OVER
                   // with Y, where the single-phase forms have one term with Z.
                   eq("QZ_Eqn208",
                      (f.FWD(OUT_L) + f.REV(OUT_L)) +
                          ((f.FWD(OUT_V) + f.REV(OUT_V)) +
                           ((FL_OVER * X() + FV_OVER * Y()) +
                            (accumulation(&R::MC) +
                             (f.REV(OUT_P) + (f.FWD(OUT_P) - ((TRATE() + f.FWD(IN_F)) + f.REV(IN_F))))))));
                 }).otherwise([&] {
                  eq("QZ_Eqn209",
                     accumulation(&R::MCP) -
                         (((((((((((TRATE() + f.FWD(IN_F)) + f.REV(IN_F)) - f.FWD(OUT_P)) - f.REV(OUT_P)) -
                                f.FWD(OUT_L)) -
                               f.REV(OUT_L)) -
                              f.FWD(OUT_V)) -
                             f.REV(OUT_V)) -
                            FL_OVER * X()) -
                           FV_OVER * Y()) +
                          controller()));
                  eq("QZ_Eqn210", MCfromMCP());
                });
              });
            }).otherwise([&] {
             eachComponent([&] {
               p.when(compsNo, [&] {
                  eq("QZ_Eqn211", (f.FLOW(OUT_V) + FL_OVER * X()) +
                                      ((FV_OVER * Y() + accumulation(&R::MC)) +
                                       (f.FLOW(OUT_L) + (f.FLOW(OUT_P) - (TRATE() + f.FLOW(IN_F))))));
                }).otherwise([&] {
                 eq("QZ_Eqn212",
                    accumulation(&R::MCP) -
                        (((((((TRATE() + f.FLOW(IN_F)) - f.FLOW(OUT_P)) - f.FLOW(OUT_L)) - f.FLOW(OUT_V)) -
                           FL_OVER * X()) -
                          FV_OVER * Y()) +
                         controller()));
                 eq("QZ_Eqn213", MCfromMCP());
               });
             });
           });
           // Each phase's holdup brings its own composition: ML = 8 with X = 0.25 and MV = 2 with
           // Y = 0.5 give MC = 2 + 1 = 3.
           eachComponent([&] { eq("QZ_Eqn214", at(&R::MC, c) - (m(&R::ML) * X() + m(&R::MV) * Y())); });
           // No sum of Z is stated in this form, so M is tied to the component holdups directly.
           eq("QZ_Eqn215", M - sum({over(c, components())}, at(&R::MC, c)));
         });
   }).otherwise([&] {
    // Vapour-only can join the liquid cases here, because the relation has no overflow term and is
    // the same for both; every other choice of phases takes the two-phase relation.
    const Condition s4 =
        oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only", "Vapor-Only"});
    eachComponent([&] {
      p.when(s4, [&] { eq("QZ_Eqn216", at(&R::MC, c) - M * Z()); }).otherwise([&] {
        eq("QZ_Eqn217", at(&R::MC, c) - (m(&R::ML) * X() + m(&R::MV) * Y()));
      });
    });
  });
}

}  // namespace vorta3::reactor_equations
