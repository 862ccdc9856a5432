// The state a feed connection carries out of a pressure-driven reactor when its flow reverses: the
// reactor's temperature, and the enthalpy, composition and fraction of the phase its RFLOWPHASE
// names within the phase case (the mixture with the larger phase fraction otherwise).
#include <array>

#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

using Names = std::array<const char*, 4>;  // enthalpy, temperature, composition, fraction

// The four statements of one case for feed connection k.
struct ReverseState {
  Program& p;
  // The caller's loop over IN_F must run on this same k, because the feed reference below and the
  // RFLOWPHASE tests are written in terms of it; c is bound here, by the composition loop.
  TextIndex k, c;

  // The caller picks the phase through the arguments, and the enthalpy, composition array and
  // fraction must all describe the same one. The array comes as a member pointer so that Z, X, Y,
  // X1 and X2 share this code. Each expression is a residual: HREV - enthalpy at zero makes HREV
  // equal to that enthalpy.
  template <class A>
  void operator()(const Names& names, Expr enthalpy, A R::*fractions, Expr fraction) const {
    const Ref<Port> feed = connection(&R::IN_F, k);
    p.eq(names[0], 341, (feed->*&QZ_MATERIALPORTRPREV::HREV) - enthalpy);
    // Temperature is not an argument because the phase cases all share the reactor's one T.
    p.eq(names[1], 341, (feed->*&QZ_MATERIALPORTRPREV::TREV) - m(&R::T));
    // The feed's component list may differ from the reactor's, so the loop keeps to their
    // intersection. With A, B, C on the feed and B, C, D in the reactor, only ZREV(B) and ZREV(C)
    // get a statement.
    p.loop(over(c, intersect(componentsOf(feed), components())),
           [&] { p.eq(names[2], 341, feed.at(&QZ_MATERIALPORTRPREV::ZREV, c) - at(fractions, c)); });
    p.eq(names[3], 341, (feed->*&QZ_MATERIALPORTRPREV::AVREV) - fraction);
  }
};

}  // namespace

// The choice goes by phase case, then, with two liquids, by what the products draw, then by the
// feed's RFLOWPHASE. The branches exclude one another, so a feed gets at most one state, and none
// if VALIDPHASES matches no case. Each branch has four statement names of its own; a new case
// needs four fresh ones.
void declareReverseFlow(Program& p) {
  const TextIndex k = p.textIndex(), c = p.textIndex();
  const ReverseState state{p, k, c};
  const Expr H = m(&R::H), HV = m(&R::HV), HL = m(&R::HL), HL1 = m(&R::HL1), HL2 = m(&R::HL2);
  const Expr vapour = at(&R::AV, "VAPOR"), liquid = at(&R::AV, "LIQUID");
  const Expr AV_L1 = m(&R::AV_L1), AV_L2 = m(&R::AV_L2);
  // Both switches are required; with either off, nothing is declared here for HREV, TREV, ZREV or
  // AVREV.
  const Condition rf = isTrue(global(&R::GLOBALRFLOW)) && isTrue(m(&R::PDRIVEN));
  // Exactly one connection counts. None, or two and more, falls through to the branches without
  // this test.
  const Condition oneProduct = sizeOf(connectionSet(&R::OUT_P)) == 1;
  // Both liquids are drawn by product connections of their own.
  const Condition bothLiquids = drawsBothLiquids<3>();
  // Has a meaning only inside the loop over k; two feeds of one reactor can name different phases.
  auto phase = [&](const char* literal) { return equals(at(&R::RFLOWPHASE, k), literal); };
  // Serves the cases that treat the liquids as one, where all three names lead to HL, X and the
  // LIQUID fraction.
  const Condition anyLiquid = phase("Liquid") || phase("Liquid1") || phase("Liquid2");
  const std::initializer_list<const char*> twoLiquids = {"Liquid-FreeWater", "Liquid-Liquid"};
  const std::initializer_list<const char*> vapourTwoLiquids = {"Vapor-Liquid-FreeWater",
                                                               "Vapor-Liquid-Liquid"};

  p.when(rf, [&] {
    p.loop(over(k, connectionSet(&R::IN_F)), [&] {
      p.when(is(&R::VALIDPHASES, "Vapor-Only"),
             [&] {
               // With a single phase the bulk H and Z already are its state, so RFLOWPHASE is not
               // consulted.
               state({"QZ_Eqn861", "QZ_Eqn862", "QZ_Eqn863", "QZ_Eqn864"}, H, &R::Z, vapour);
             })
          .elseIf(is(&R::VALIDPHASES, "Liquid-Only"),
                  [&] {
                    state({"QZ_Eqn865", "QZ_Eqn866", "QZ_Eqn867", "QZ_Eqn868"}, H, &R::Z, liquid);
                  })
          .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid"),
                  [&] {
                    p.when(phase("Vapor"),
                           [&] {
                             state({"QZ_Eqn869", "QZ_Eqn870", "QZ_Eqn871", "QZ_Eqn872"}, HV, &R::Y, vapour);
                           })
                        .elseIf(
                            phase("Liquid"),
                            [&] {
                              state({"QZ_Eqn873", "QZ_Eqn874", "QZ_Eqn875", "QZ_Eqn876"}, HL, &R::X, liquid);
                            })
                        .otherwise([&] {
                          // Reached when RFLOWPHASE names neither phase. The bulk state is then
                          // paired with the larger fraction: 0.3 vapour and 0.7 liquid give AVREV
                          // = 0.7.
                          state({"QZ_Eqn877", "QZ_Eqn878", "QZ_Eqn879", "QZ_Eqn880"}, H, &R::Z,
                                max(vapour, liquid));
                        });
                  })
          .elseIf(oneOf(m(&R::VALIDPHASES), twoLiquids) && oneProduct,
                  [&] {
                    // Must be tested before the next branch, which accepts the same phase cases
                    // whatever the products. The bulk state is used here even if RFLOWPHASE names
                    // Liquid1 or Liquid2.
                    state({"QZ_Eqn881", "QZ_Eqn882", "QZ_Eqn883", "QZ_Eqn884"}, H, &R::Z, liquid);
                  })
          .elseIf(oneOf(m(&R::VALIDPHASES), twoLiquids),
                  [&] {
                    p.when(phase("Liquid1"),
                           [&] {
                             state({"QZ_Eqn885", "QZ_Eqn886", "QZ_Eqn887", "QZ_Eqn888"}, HL1, &R::X1, AV_L1);
                           })
                        .elseIf(
                            phase("Liquid2"),
                            [&] {
                              state({"QZ_Eqn889", "QZ_Eqn890", "QZ_Eqn891", "QZ_Eqn892"}, HL2, &R::X2, AV_L2);
                            })
                        .otherwise([&] {
                          // Plain "Liquid" also ends here, since it does not say which liquid.
                          // AV_L1 = 0.2 and AV_L2 = 0.5 give AVREV = 0.5.
                          state({"QZ_Eqn893", "QZ_Eqn894", "QZ_Eqn895", "QZ_Eqn896"}, H, &R::Z,
                                max(AV_L1, AV_L2));
                        });
                  })
          .elseIf(oneOf(m(&R::VALIDPHASES), vapourTwoLiquids) && oneProduct,
                  [&] {
                    p.when(anyLiquid,
                           [&] {
                             state({"QZ_Eqn897", "QZ_Eqn898", "QZ_Eqn899", "QZ_Eqn900"}, HL, &R::X, liquid);
                           })
                        .elseIf(
                            phase("Vapor"),
                            [&] {
                              state({"QZ_Eqn901", "QZ_Eqn902", "QZ_Eqn903", "QZ_Eqn904"}, HV, &R::Y, vapour);
                            })
                        .otherwise([&] {
                          state({"QZ_Eqn905", "QZ_Eqn906", "QZ_Eqn907", "QZ_Eqn908"}, H, &R::Z,
                                max(vapour, liquid));
                        });
                  })
          .elseIf(oneOf(m(&R::VALIDPHASES), vapourTwoLiquids), [&] {
            // The number of products alone does not decide: two connections drawing Liquid1 and
            // Vapor have only one liquid name in the intersection and take the other branch.
            p.when(bothLiquids, [&] {
               // Only here do Liquid1 and Liquid2 keep their own enthalpy, composition and
               // fraction beside vapour; plain "Liquid" still means the combined liquid.
               p.when(phase("Liquid"),
                      [&] {
                        state({"QZ_Eqn909", "QZ_Eqn910", "QZ_Eqn911", "QZ_Eqn912"}, HL, &R::X, liquid);
                      })
                   .elseIf(phase("Liquid1"),
                           [&] {
                             state({"QZ_Eqn913", "QZ_Eqn914", "QZ_Eqn915", "QZ_Eqn916"}, HL1, &R::X1, AV_L1);
                           })
                   .elseIf(phase("Liquid2"),
                           [&] {
                             state({"QZ_Eqn917", "QZ_Eqn918", "QZ_Eqn919", "QZ_Eqn920"}, HL2, &R::X2, AV_L2);
                           })
                   .elseIf(phase("Vapor"),
                           [&] {
                             state({"QZ_Eqn921", "QZ_Eqn922", "QZ_Eqn923", "QZ_Eqn924"}, HV, &R::Y, vapour);
                           })
                   .otherwise([&] {
                     state({"QZ_Eqn925", "QZ_Eqn926", "QZ_Eqn927", "QZ_Eqn928"}, H, &R::Z,
                           max(vapour, liquid));
                   });
             }).otherwise([&] {
              // Without separate draws of both liquids the choice is the same as with one product,
              // so naming Liquid1 gives HL and X, not HL1 and X1.
              p.when(anyLiquid,
                     [&] {
                       state({"QZ_Eqn929", "QZ_Eqn930", "QZ_Eqn931", "QZ_Eqn932"}, HL, &R::X, liquid);
                     })
                  .elseIf(phase("Vapor"),
                          [&] {
                            state({"QZ_Eqn933", "QZ_Eqn934", "QZ_Eqn935", "QZ_Eqn936"}, HV, &R::Y, vapour);
                          })
                  .otherwise([&] {
                    state({"QZ_Eqn937", "QZ_Eqn938", "QZ_Eqn939", "QZ_Eqn940"}, H, &R::Z,
                          max(vapour, liquid));
                  });
            });
          });
    });
  });
}

}  // namespace vorta3::reactor_equations
