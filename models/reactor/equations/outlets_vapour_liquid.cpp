// Product flows and fractions, specified outlet flows, vent and overflow of the vapour-liquid cases:
// under disengagement the ramps see liquid volumes capped at a share of the active volume. When
// initialising, the outflows are shares of the feed and the outlets take the largest feed fraction.
#include "models/reactor/equations/outlet_common.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {}  // namespace

void declareOutletsVapourLiquid(Program& p) {
  const TextIndex k = p.textIndex(), j = p.textIndex();
  const Condition exported = is(&R::ISEXPORTEDSSMODEL, "Yes"), noDisengagement = is(&R::DISENGSWT, "No");
  const Expr AVV = at(&R::AV, "VAPOR"), AVL = at(&R::AV, "LIQUID"), AV_L1 = m(&R::AV_L1),
             AV_L2 = m(&R::AV_L2);
  const Expr FL_OUT = m(&R::FL_OUT), FV_OUT = m(&R::FV_OUT), FL_OVER = m(&R::FL_OVER), VACT = m(&R::VACT);
  const Expr FML_OUT = m(&R::FML_OUT), MWL = m(&R::MWL);
  auto eq = [&](const char* name, Expr residual) { p.eq(name, kOutletGroup, std::move(residual)); };
  auto products = [] { return connectionSet(&R::OUT_P); };

  // Any other VALIDPHASES yields nothing from this method, which makes it the counterpart of
  // declareOutletsSinglePhase: one reactor gets its outlet statements from only one of the two.
  p.when(oneOf(m(&R::VALIDPHASES), {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}), [&] {
    p.when(is(&R::INIT, "No"), [&] {
       p.loop(over(k, products()), [&] {
         const auto phase = at(&R::P_OUTPHASE, k);
         const Expr F = connection(&R::OUT_P, k)->*&QZ_MAINPORT::F;
         // A "Mixed" product carries both outflows, while the others carry the outflow of the one
         // phase they name.
         p.when(equals(phase, "Mixed"), [&] { eq("QZ_Eqn337", F - (FL_OUT + FV_OUT)); })
             .elseIf(equals(phase, "Vapor"), [&] { eq("QZ_Eqn338", F - FV_OUT); })
             .elseIf(equals(phase, "Liquid"), [&] { eq("QZ_Eqn339", F - FL_OUT); })
             .elseIf(equals(phase, "Liquid1"), [&] { eq("QZ_Eqn340", F - m(&R::FL1_OUT)); })
             .elseIf(equals(phase, "Liquid2"), [&] { eq("QZ_Eqn341", F - m(&R::FL2_OUT)); });
       });
       p.when(isTrue(m(&R::PDRIVEN)), [&] {
          // With a single product, fixes how the outflow divides between phases: RES_TIME_RATIO
          // equals (MV / FV_OUT) / (ML / FL_OUT). For a ratio of 1, ML 30, MV 10 and FV_OUT 2,
          // FL_OUT is 6 and both quotients are 5. Multiplying out avoids dividing by a flow that
          // may be zero.
          p.when(sizeOf(products()) == 1,
                 [&] { eq("QZ_Eqn342", (m(&R::RES_TIME_RATIO) * m(&R::ML)) * FV_OUT - m(&R::MV) * FL_OUT); });
          p.procedure(pressureDropRamp("QZ_Eqn343", 392658624));
        }).otherwise([&] {
         p.when(notEmpty(products()), [&] {
           // The actual outflow is the specified one scaled by the fraction: FV_OUTR 10 at AVV 0.3
           // lets out 3. The liquids below follow the same rule on a mass basis.
           eq("QZ_Eqn344", FV_OUT - m(&R::FV_OUTR) * AVV);
           p.when(drawsBothLiquids<2>(), [&] {
              // Three relations per liquid: the actual flow and the specified flow each converted
              // to mass, then linked by the fraction. FL1_OUTR 4, MWL1 50 and AV_L1 0.5 give
              // FML1_OUTR 200, FML1_OUT 100 and so FL1_OUT 2.
              eq("QZ_Eqn345", m(&R::FML1_OUT) - m(&R::FL1_OUT) * m(&R::MWL1));
              eq("QZ_Eqn346", m(&R::FML1_OUTR) - m(&R::FL1_OUTR) * m(&R::MWL1));
              eq("QZ_Eqn347", m(&R::FML1_OUT) - m(&R::FML1_OUTR) * AV_L1);
              eq("QZ_Eqn348", m(&R::FML2_OUT) - m(&R::FL2_OUT) * m(&R::MWL2));
              eq("QZ_Eqn349", m(&R::FML2_OUTR) - m(&R::FL2_OUTR) * m(&R::MWL2));
              eq("QZ_Eqn350", m(&R::FML2_OUT) - m(&R::FML2_OUTR) * AV_L2);
            }).otherwise([&] {
             eq("QZ_Eqn351", FML_OUT - FL_OUT * MWL);
             eq("QZ_Eqn352", m(&R::FML_OUTR) - m(&R::FL_OUTR) * MWL);
             eq("QZ_Eqn353", FML_OUT - m(&R::FML_OUTR) * AVL);
           });
         });
       });
       // The vapour side has only this choice; whether disengagement is on matters only to the
       // liquid ramps below.
       p.when(exported, [&] {
          eq("QZ_Eqn354", -1.0 + AVV);
          eq("QZ_Eqn355", single(m(&R::FV_OVER)));
        }).otherwise([&] { p.procedure(vapourRamp("QZ_Eqn356", 392662656)); });
       p.when(drawsBothLiquids<4>(), [&] {
          // The exported test comes first, so an exported model pins its fractions whatever
          // DISENGSWT says.
          p.when(exported,
                 [&] {
                   eq("QZ_Eqn357", -1.0 + AV_L1);
                   eq("QZ_Eqn358", -1.0 + AV_L2);
                   eq("QZ_Eqn359", single(m(&R::FL1_OVER)));
                   eq("QZ_Eqn360", single(m(&R::FL2_OVER)));
                 })
              .elseIf(noDisengagement,
                      [&] {
                        p.procedure(liquid1Ramp("QZ_Eqn361", 392664560));
                        p.procedure(liquid2Ramp("QZ_Eqn362", 392660976));
                      })
              .otherwise([&] {
                // The extra argument goes with the capped volumes VL1DUM and VL2DUM defined just
                // below; the ramps without disengagement leave it out and need no such volumes.
                p.procedure(liquid1Ramp("QZ_Eqn363", 392662768, true));
                p.procedure(liquid2Ramp("QZ_Eqn364", 392663888, true));
                // Each liquid is capped at a quarter of VACT, so together they reach at most the
                // half allowed to a single liquid further down. With VACT 40 the cap is 10: VL1 15
                // counts as 10, VL1 6 stays 6.
                eq("QZ_Eqn365", m(&R::VL1DUM) - min(m(&R::VL1), 0.25 * VACT));
                eq("QZ_Eqn366", m(&R::VL2DUM) - min(m(&R::VL2), 0.25 * VACT));
              });
          // Placed after the chain so that the totals hold in all three cases; for an exported
          // model they come out as FL_OVER 0 and AVL 1.
          eq("QZ_Eqn367", FL_OVER - (m(&R::FL1_OVER) + m(&R::FL2_OVER)));
          eq("QZ_Eqn368", AVL - max(AV_L1, AV_L2));
        }).otherwise([&] {
         // The order decides: exported first, then no disengagement, and CALCDISENGAV_LIQ is
         // looked at only when disengagement is on. If that is off too, the liquid is treated as
         // in an exported model, with fraction 1 and no overflow.
         p.when(exported,
                [&] {
                  eq("QZ_Eqn369", -1.0 + AVL);
                  eq("QZ_Eqn370", single(FL_OVER));
                })
             .elseIf(noDisengagement, [&] { p.procedure(liquidRamp("QZ_Eqn371", 392664448)); })
             .elseIf(isTrue(m(&R::CALCDISENGAV_LIQ)),
                     [&] {
                       p.procedure(liquidRamp("QZ_Eqn372", 392664336, true));
                       // With VACT 40, a VL of 30 is seen as 20, while a VL of 12 is left as it
                       // is.
                       eq("QZ_Eqn373", m(&R::VLDUM) - min(m(&R::VL), 0.5 * VACT));
                     })
             .otherwise([&] {
               eq("QZ_Eqn374", -1.0 + AVL);
               eq("QZ_Eqn375", single(FL_OVER));
             });
       });
       p.loop(over(k, products()), [&] {
         const auto phase = at(&R::P_OUTPHASE, k);
         const Expr AV = connection(&R::OUT_P, k)->*&QZ_MATERIALPORT::AV;
         // A mixed product can flow while either phase is available, so it takes the larger
         // fraction: AVL 0.2 and AVV 1 give 1.
         p.when(equals(phase, "Mixed"), [&] { eq("QZ_Eqn376", AV - max(AVL, AVV)); })
             .elseIf(equals(phase, "Vapor"), [&] { eq("QZ_Eqn377", AV - AVV); })
             .elseIf(equals(phase, "Liquid"), [&] { eq("QZ_Eqn378", AV - AVL); })
             .elseIf(equals(phase, "Liquid1"), [&] { eq("QZ_Eqn379", AV - AV_L1); })
             .elseIf(equals(phase, "Liquid2"), [&] { eq("QZ_Eqn380", AV - AV_L2); });
       });
       // The tables test the liquid line against a misspelt literal that no valid value equals; the
       // valid "Homogeneous Liquid" is what tells a line that draws the mixed liquid.
       p.when(notEmpty(connectionSet(&R::OUT_L)), [&] {
         p.loop(over(k, connectionSet(&R::OUT_L)), [&] {
           const Expr AV = connection(&R::OUT_L, k)->*&QZ_MATERIALPORT::AV;
           // Without disengagement the liquid line always follows AVL. With it, only a
           // "Homogeneous Liquid" line does, and any other is held fully available.
           p.when(noDisengagement, [&] { eq("QZ_Eqn381", AV - AVL); })
               .elseIf(equals(at(&R::L_OUTPHASE, k), "Homogeneous Liquid"),
                       [&] { eq("QZ_Eqn382", AV - AVL); })
               .otherwise([&] { eq("QZ_Eqn383", -1.0 + AV); });
         });
       });
       // Applies with and without disengagement, unlike the liquid line.
       tieFractions(p, "QZ_Eqn384", &R::OUT_V, k, [&] { return AVV; });
     }).elseIf(is(&R::INIT, "Yes"), [&] {
      // LF and VF divide the feed: F_IN 100 with LF 0.7 and VF 0.3 starts with FL_OUT 70 and
      // FV_OUT 30. No fraction or specified outflow enters these starting values.
      eq("QZ_Eqn385", FL_OUT - m(&R::LF) * m(&R::F_IN));
      eq("QZ_Eqn386", FML_OUT - FL_OUT * MWL);
      eq("QZ_Eqn387", FV_OUT - m(&R::VF) * m(&R::F_IN));
      // Takes the names 388 to 390, which lie free between the statements before and after it.
      fractionsFromFeeds(p, 388, k, j);
      p.procedure(pressureDropRamp("QZ_Eqn391", 392661984));
    });
  });
}

}  // namespace vorta3::reactor_equations
