// Outlet fractions, vent and overflow, product flows by phase and the pressure drop of the vapour-only,
// liquid-only and liquid-liquid cases. When initialising, every outlet connection takes the largest
// feed fraction and the pressure drop always comes from its ramp.
#include "models/reactor/equations/outlet_common.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

// The liquid mass outflow of all product connections.
void liquidMassOutflow(Program& p, const char* name, TextIndex k) {
  // Adds the molar flows before applying the one MWL: product flows of 3 and 2 with MWL 50 give
  // FML_OUT = 250.
  p.eq(name, kOutletGroup,
       m(&R::FML_OUT) -
           sum({over(k, connectionSet(&R::OUT_P))}, connection(&R::OUT_P, k)->*&QZ_MAINPORT::F) * m(&R::MWL));
}

}  // namespace

void declareOutletsSinglePhase(Program& p) {
  const TextIndex k = p.textIndex(), j = p.textIndex();
  const Condition initNo = is(&R::INIT, "No"), exported = is(&R::ISEXPORTEDSSMODEL, "Yes");
  // Both settings are needed. The liquid cases use this combined test, while the vapour-only case
  // tests the two separately because it treats a reactor that is not PDRIVEN differently.
  const Condition reverseFlow = isTrue(global(&R::GLOBALRFLOW)) && isTrue(m(&R::PDRIVEN));
  const Expr AVV = at(&R::AV, "VAPOR"), AVL = at(&R::AV, "LIQUID"), P_DROP = m(&R::P_DROP);
  const Expr P_DROPR = m(&R::P_DROPR);
  auto eq = [&](const char* name, Expr residual) { p.eq(name, kOutletGroup, std::move(residual)); };
  // tieFractions takes a callable for the value to tie to, hence these wrappers around plain
  // expressions.
  auto vapour = [&] { return AVV; };
  auto liquid = [&] { return AVL; };

  // The chain has no closing otherwise, so the vapour-liquid values of VALIDPHASES pass through
  // without a statement; declareOutletsVapourLiquid handles those.
  p.when(is(&R::VALIDPHASES, "Vapor-Only"),
         [&] {
           p.when(initNo, [&] {
              // An exported model does without the ramp: the fraction is pinned at 1 and the
              // overflow at 0. The liquid cases below follow the same pattern.
              p.when(exported, [&] {
                 eq("QZ_Eqn282", -1.0 + AVV);
                 eq("QZ_Eqn283", single(m(&R::FV_OVER)));
               }).otherwise([&] { p.procedure(vapourRamp("QZ_Eqn284", 392646976)); });
              // With a single phase present, even the liquid outlets follow the vapour fraction;
              // the liquid-only case mirrors this with AVL.
              tieFractions(p, "QZ_Eqn285", &R::OUT_L, k, vapour);
              tieFractions(p, "QZ_Eqn286", &R::OUT_V, k, vapour);
              tieFractions(p, "QZ_Eqn287", &R::OUT_P, k, vapour);
              // When PDRIVEN is off, this branch writes no pressure drop statement, whereas the
              // liquid cases fall back on the ramp.
              p.when(isTrue(m(&R::PDRIVEN)), [&] {
                p.when(isTrue(global(&R::GLOBALRFLOW)), [&] {
                   eq("QZ_Eqn288", P_DROP - P_DROPR);
                 }).otherwise([&] { p.procedure(pressureDropRamp("QZ_Eqn289", 392645184)); });
              });
            }).otherwise([&] {
             // The number is where the equation names begin. 290 to 292 are kept free for this
             // call, as the neighbouring names are 289 and 293; the same gap of three follows the
             // other calls.
             fractionsFromFeeds(p, 290, k, j);
             p.procedure(pressureDropRamp("QZ_Eqn293", 392646080));
           });
         })
      .elseIf(is(&R::VALIDPHASES, "Liquid-Only"),
              [&] {
                p.when(initNo, [&] {
                   p.when(exported, [&] {
                      eq("QZ_Eqn294", -1.0 + AVL);
                      eq("QZ_Eqn295", single(m(&R::FL_OVER)));
                    }).otherwise([&] { p.procedure(liquidRamp("QZ_Eqn296", 392655488)); });
                   tieFractions(p, "QZ_Eqn297", &R::OUT_L, k, liquid);
                   tieFractions(p, "QZ_Eqn298", &R::OUT_V, k, liquid);
                   tieFractions(p, "QZ_Eqn299", &R::OUT_P, k, liquid);
                   // P_DROP is set either by P_DROPR or by the ramp, never by both, so the
                   // variable is not specified twice.
                   p.when(reverseFlow, [&] { eq("QZ_Eqn300", P_DROP - P_DROPR); }).otherwise([&] {
                     p.procedure(pressureDropRamp("QZ_Eqn301", 392658848));
                   });
                 }).otherwise([&] {
                  fractionsFromFeeds(p, 302, k, j);
                  p.procedure(pressureDropRamp("QZ_Eqn305", 392656720));
                });
                // Stands after the INIT split, so it applies both when initialising and when
                // running.
                liquidMassOutflow(p, "QZ_Eqn306", k);
              })
      .elseIf(oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid"}), [&] {
        p.when(initNo, [&] {
           const Expr AV_L1 = m(&R::AV_L1), AV_L2 = m(&R::AV_L2);
           // The product flow follows the outflow of the liquid it draws. "Mixed" and "Liquid"
           // both mean the total FL_OUT, and a "Vapor" product is held at zero flow because there
           // is no vapour in these cases.
           p.loop(over(k, connectionSet(&R::OUT_P)), [&] {
             const auto phase = at(&R::P_OUTPHASE, k);
             const Expr F = connection(&R::OUT_P, k)->*&QZ_MAINPORT::F;
             p.when(equals(phase, "Mixed"), [&] { eq("QZ_Eqn307", F - m(&R::FL_OUT)); })
                 .elseIf(equals(phase, "Liquid"), [&] { eq("QZ_Eqn308", F - m(&R::FL_OUT)); })
                 .elseIf(equals(phase, "Liquid1"), [&] { eq("QZ_Eqn309", F - m(&R::FL1_OUT)); })
                 .elseIf(equals(phase, "Liquid2"), [&] { eq("QZ_Eqn310", F - m(&R::FL2_OUT)); })
                 .elseIf(equals(phase, "Vapor"), [&] { eq("QZ_Eqn311", single(F)); });
           });
           // When both liquids are drawn, each has its own fraction and overflow; otherwise one
           // ramp on the combined liquid serves.
           p.when(drawsBothLiquids<1>(), [&] {
              p.when(exported, [&] {
                 eq("QZ_Eqn312", -1.0 + AV_L1);
                 eq("QZ_Eqn313", single(m(&R::FL1_OVER)));
                 eq("QZ_Eqn314", -1.0 + AV_L2);
                 eq("QZ_Eqn315", single(m(&R::FL2_OVER)));
               }).otherwise([&] {
                p.procedure(liquid1Ramp("QZ_Eqn316", 392657728));
                p.procedure(liquid2Ramp("QZ_Eqn317", 392654928));
              });
              // Rebuilds the totals, so statements that know only one liquid, such as the ties of
              // the liquid and vapour outlets below, still work.
              eq("QZ_Eqn318", m(&R::FL_OVER) - (m(&R::FL1_OVER) + m(&R::FL2_OVER)));
              // The larger fraction wins, so the combined liquid counts as available while either
              // liquid is: 0 and 0.8 give 0.8.
              eq("QZ_Eqn319", AVL - max(AV_L1, AV_L2));
            }).otherwise([&] {
             p.when(exported, [&] {
                eq("QZ_Eqn320", -1.0 + AVL);
                eq("QZ_Eqn321", single(m(&R::FL_OVER)));
              }).otherwise([&] { p.procedure(liquidRamp("QZ_Eqn322", 392655824)); });
           });
           // Uses the same choice of phase as the flow loop above, so change the two together. A
           // "Vapor" product still needs a fraction despite its zero flow, and takes AVL.
           p.loop(over(k, connectionSet(&R::OUT_P)), [&] {
             const auto phase = at(&R::P_OUTPHASE, k);
             const Expr AV = connection(&R::OUT_P, k)->*&QZ_MATERIALPORT::AV;
             p.when(equals(phase, "Mixed"), [&] { eq("QZ_Eqn323", AV - AVL); })
                 .elseIf(equals(phase, "Liquid"), [&] { eq("QZ_Eqn324", AV - AVL); })
                 .elseIf(equals(phase, "Liquid1"), [&] { eq("QZ_Eqn325", AV - AV_L1); })
                 .elseIf(equals(phase, "Liquid2"), [&] { eq("QZ_Eqn326", AV - AV_L2); })
                 .elseIf(equals(phase, "Vapor"), [&] { eq("QZ_Eqn327", AV - AVL); });
           });
           tieFractions(p, "QZ_Eqn328", &R::OUT_L, k, liquid);
           tieFractions(p, "QZ_Eqn329", &R::OUT_V, k, liquid);
           p.when(reverseFlow, [&] { eq("QZ_Eqn330", P_DROP - P_DROPR); }).otherwise([&] {
             p.procedure(pressureDropRamp("QZ_Eqn331", 392652800));
           });
         }).otherwise([&] {
          // Replaces the ties to AVL and the liquid fractions, so no ramp for a liquid is declared
          // while initialising.
          fractionsFromFeeds(p, 332, k, j);
          p.procedure(pressureDropRamp("QZ_Eqn335", 392655264));
        });
        liquidMassOutflow(p, "QZ_Eqn336", k);
      });
}

}  // namespace vorta3::reactor_equations
