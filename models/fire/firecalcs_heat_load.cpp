// The fire heat load by the standard: the accumulated factor from the credits (and, under "API-2000",
// the drainage factor), then the heat load. "API-521" has one power law in the area; the other
// standards share a chain of four regimes, chosen at run time by the area and, above the largest,
// by the refrigerated tank and the design pressure. Areas in m2, the power laws on square feet.
#include "models/fire/firecalcs_equations.h"

namespace fire_equations {

using namespace decl;

namespace {
constexpr int kHeatLoadGroup = 38;
}  // namespace

void declareHeatLoad(Program& p) {
  const Expr AFIRE = m(&M::AFIRE), FACTOR = m(&M::FACTOR), ENVFACTOR = m(&M::ENVFACTOR);
  const Expr DRAINFACTOR = m(&M::DRAINFACTOR), HEATLOAD = m(&M::HEATLOAD), DESIGNP = m(&M::DESIGNP);
  const Expr DRAINCREDIT = m(&M::DRAINCREDIT), REFRIGERATEDTANK = m(&M::REFRIGERATEDTANK);

  auto eq = [&](const char* name, Expr residual) { p.eq(name, kHeatLoadGroup, std::move(residual)); };
  // The area in square feet raised to an exponent.
  auto squareFeet = [&](double exponent) { return pow(10.763910416709722 * AFIRE, exponent); };

  // One position: the heat load by the four regimes of the area.
  auto chain = [&] {
    p.conditional(
        "QZ_If29", AFIRE < 18.580608,
        [&] { eq("QZ_Eqn53", HEATLOAD - 0.2271305223166002 * (FACTOR * AFIRE)); },
        [&] {
          p.conditional(
              "QZ_If30", AFIRE < 92.90304,
              [&] { eq("QZ_Eqn54", HEATLOAD - 0.21027262094000002 * (FACTOR * squareFeet(0.566))); },
              [&] {
                p.conditional(
                    "QZ_If31", AFIRE < 260.128512,
                    [&] { eq("QZ_Eqn55", HEATLOAD - 1.01644075772 * (FACTOR * squareFeet(0.338))); },
                    [&] {
                      p.conditional(
                          "QZ_If32",
                          (text("Yes") == REFRIGERATEDTANK) ||
                              ((text("No") == REFRIGERATEDTANK) && (DESIGNP > 1.0821976)),
                          [&] { eq("QZ_Eqn56", HEATLOAD - 0.0221561718 * (FACTOR * squareFeet(0.82))); },
                          // Above the largest area the load no longer grows with it.
                          [&] {
                            eq("QZ_Eqn57", HEATLOAD - 1.01644075772 * (FACTOR * pow(Expr(2800), 0.338)));
                          });
                    });
              });
        });
  };

  p.when(is(&M::FIRESTANDARD, "API-521"),
         [&] {
           p.when(is(&M::INSULCREDIT, "Yes"), [&] { eq("QZ_Eqn39", FACTOR - ENVFACTOR); }).otherwise([&] {
             eq("QZ_Eqn40", -1.0 + FACTOR);
           });
           p.when(is(&M::DRAINCREDIT, "Yes"), [&] {
              eq("QZ_Eqn41", HEATLOAD - 0.0221561718 * (FACTOR * squareFeet(0.82)));
            }).otherwise([&] { eq("QZ_Eqn42", HEATLOAD - 0.0363994251 * (FACTOR * squareFeet(0.82))); });
         })
      .elseIf(is(&M::FIRESTANDARD, "API-2000"),
              [&] {
                p.when(is(&M::DRAINCREDIT, "Yes"), [&] {
                   eq("QZ_Eqn43", -0.5 + DRAINFACTOR);
                 }).otherwise([&] { eq("QZ_Eqn44", -1.0 + DRAINFACTOR); });
                p.when(is(&M::INSULCREDIT, "Yes"), [&] {
                   eq("QZ_Eqn45", FACTOR - (ENVFACTOR * DRAINFACTOR));
                 }).otherwise([&] { eq("QZ_Eqn46", FACTOR - DRAINFACTOR); });
                chain();
              })
      .otherwise([&] {
        const Condition drain = is(&M::DRAINCREDIT, "Yes"), spray = is(&M::WATERSPRAYCREDIT, "Yes");
        const Condition insulation = is(&M::INSULCREDIT, "Yes");
        p.when(is(&M::PORTABLETANK, "Yes"), [&] { eq("QZ_Eqn47", -1.0 + FACTOR); })
            .elseIf(drain && spray && insulation, [&] { eq("QZ_Eqn48", -0.15 + FACTOR); })
            .elseIf(drain && spray, [&] { eq("QZ_Eqn49", -0.3 + FACTOR); })
            .otherwise([&] {
              p.conditional(
                  "QZ_If27", (text("Yes") == DRAINCREDIT) && (AFIRE > 18.580606),
                  [&] { eq("QZ_Eqn50", -0.5 + FACTOR); },
                  [&] {
                    p.when(insulation, [&] { eq("QZ_Eqn51", -0.3 + FACTOR); }).otherwise([&] {
                      eq("QZ_Eqn52", -1.0 + FACTOR);
                    });
                  });
            });
        chain();
      });
}

}  // namespace fire_equations
