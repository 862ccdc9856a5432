// How the holdup divides into phase holdups and volumes, how they fill the vessel (with an excess
// volume when disengagement is considered), the reaction volume; residence times, mixture molar
// weights and densities, and molar concentrations.
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

// Ties the molar holdup M to phase volumes, pressure and densities by residuals that are zero at
// the solution. The phase case in VALIDPHASES selects the set in both halves: the first splits M
// by phase fractions and turns each part into a volume through its molar density, the second mixes
// the phases' molar weights and densities into those of the whole. They share RHOL, RHOV and the
// fractions, so a change to one phase case must keep both halves consistent.
void volumes(Program& p, TextIndex c) {
  const Expr V = m(&R::V), VV = m(&R::VV), VL = m(&R::VL), VL1 = m(&R::VL1), VL2 = m(&R::VL2),
             VCAT = m(&R::VCAT);
  const Expr M = m(&R::M), ML = m(&R::ML), ML1 = m(&R::ML1), ML2 = m(&R::ML2), MV = m(&R::MV);
  const Expr RHOV = m(&R::RHOV), RHOL = m(&R::RHOL), RHOL1 = m(&R::RHOL1), RHOL2 = m(&R::RHOL2);
  const Expr VF = m(&R::VF), LF = m(&R::LF), LF1 = m(&R::LF1), LF2 = m(&R::LF2);
  const Expr P = m(&R::P), PPR = m(&R::PPR), VXS = m(&R::VXS), VXS_ACCUM = m(&R::VXS_ACCUM);
  const Expr VXS_GAIN = m(&R::VXS_GAIN), VXS_TI = m(&R::VXS_TI), VXS_CUTOFF = m(&R::VXS_CUTOFF);
  auto eq = [&](const char* name, Expr residual) { p.eq(name, 288, std::move(residual)); };
  const Condition vl3 = oneOf(m(&R::VALIDPHASES), kVaporLiquidCases);

  p.when(is(&R::VALIDPHASES, "Vapor-Only"),
         [&] {
           // The vapour fills whatever the catalyst leaves free, and M then follows from its
           // density. The liquid-only case has no such line: there VL follows from M.
           eq("QZ_Eqn218", VV + (VCAT - V));
           eq("QZ_Eqn219", M - VV * RHOV);
           eq("QZ_Eqn220", -1.0 + VF);
           p.loop(over(c, components()), [&] { eq("QZ_Eqn221", at(&R::Y, c) - at(&R::Z, c)); });
         })
      .elseIf(is(&R::VALIDPHASES, "Liquid-Only"),
              [&] {
                eq("QZ_Eqn222", M - VL * RHOL);
                eq("QZ_Eqn223", ML - M);
                eq("QZ_Eqn224", -1.0 + LF);
                p.loop(over(c, components()), [&] { eq("QZ_Eqn225", at(&R::X, c) - at(&R::Z, c)); });
              })
      .elseIf(oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid"}),
              [&] {
                // Each liquid's holdup is stated twice over, by fraction and by density, which
                // gives its volume: M 100, LF1 0.3 and RHOL1 10 give ML1 30 and VL1 3.
                eq("QZ_Eqn226", ML1 - RHOL1 * VL1);
                eq("QZ_Eqn227", ML2 - RHOL2 * VL2);
                eq("QZ_Eqn228", VL - (VL1 + VL2));
                eq("QZ_Eqn229", ML1 - LF1 * M);
                eq("QZ_Eqn230", ML2 - LF2 * M);
              })
      .elseIf(vl3, [&] {
        eq("QZ_Eqn231", ML - RHOL * VL);
        eq("QZ_Eqn232", MV - RHOV * VV);
        eq("QZ_Eqn233", ML - LF * M);
        eq("QZ_Eqn234", MV - VF * M);
        // Without disengagement the phases and the catalyst fill V exactly, and P is PPR itself.
        p.when(is(&R::DISENGSWT, "No"), [&] {
           eq("QZ_Eqn235", V - ((VL + VV) + VCAT));
           eq("QZ_Eqn236", P - PPR);
         }).otherwise([&] {
          // VXS is the volume by which the contents exceed the vessel.
          eq("QZ_Eqn237", (V + VXS) - ((VL + VV) + VCAT));
          // With VXS and VV not negative, each of the three terms must vanish, so only one of the
          // two can be above zero. For V 10 and VCAT 2, VL 7 leaves VXS 0 and VV 1, while VL 9
          // forces VV 0 and VXS 1.
          eq("QZ_Eqn238", (VXS * max(0, (V - VL) - VCAT) + VV * max(0, (VL + VCAT) - V)) + VXS * VV);
          p.when(is(&R::DISENGOVERFLW, "1st order"), [&] {
             // The excess lifts P above PPR in proportion: a gain of 5 and VXS at 2% of V give
             // 10%.
             eq("QZ_Eqn239", P - PPR * (1 + (VXS_GAIN * VXS) / V));
           }).otherwise([&] {
            // VXS_ACCUM integrates VXS / V and decays at the same time. The decay factor is 1 up
            // to the cutoff and shrinks above it, to 0.01 for VXS at 100 times the cutoff, so the
            // sum builds up during an overfill and fades after it. The max also keeps a positive
            // cutoff from ever meeting a zero divisor.
            eq("QZ_Eqn240", m(&R::VXS_ACCUM).der() * (3600 / m(&R::TIMESCALER)) +
                                ((VXS_CUTOFF / max(VXS, VXS_CUTOFF)) * VXS_ACCUM - VXS / V));
            p.when(is(&R::DISENGOVERFLW, "2nd Order"), [&] {
               eq("QZ_Eqn241", P - PPR * (1 + VXS_GAIN * (VXS / V + VXS_TI * VXS_ACCUM)));
             }).elseIf(is(&R::DISENGOVERFLW, "2nd Order + Correction"), [&] {
              const Expr deviation = 1 - P / PPR;
              // Multiplying by the absolute value squares the deviation but keeps its sign: P 10%
              // above PPR gives -0.01, which pulls P back. P stands on both sides, so this is
              // implicit in P.
              eq("QZ_Eqn242",
                 P - PPR * (1 + VXS_GAIN * (VXS / V + VXS_TI * (0.99 * VXS_ACCUM +
                                                                0.01 * (deviation * abs(deviation))))));
            });
          });
        });
      });
  // These come on top of the vapour-liquid set. VL as the sum of VL1 and VL2 is not stated here,
  // because it already follows from the mixing rule for RHOL; adding it would state it twice.
  p.when(oneOf(m(&R::VALIDPHASES), {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}), [&] {
    p.eq("QZ_Eqn243", 289, ML1 - RHOL1 * VL1);
    p.eq("QZ_Eqn244", 289, ML2 - RHOL2 * VL2);
    p.eq("QZ_Eqn245", 289, ML - (ML1 + ML2));
    p.eq("QZ_Eqn246", 289, ML1 - LF1 * M);
    p.eq("QZ_Eqn247", 289, ML2 - LF2 * M);
  });
  p.when(vl3, [&] {
    const Expr REACT_VOL = m(&R::REACT_VOL);
    // The reacting phase sets REACT_VOL; for another REACTPHASE only the relation to VOLFRAC below
    // remains.
    p.when(is(&R::REACTPHASE, "Vapor"), [&] {
       p.eq("QZ_Eqn248", 290, VV - REACT_VOL);
     }).elseIf(is(&R::REACTPHASE, "Condensed"), [&] { p.eq("QZ_Eqn249", 290, VL - REACT_VOL); });
    p.eq("QZ_Eqn250", 290, m(&R::VOLFRAC) * V - REACT_VOL);
  });
}

void residenceAndDensities(Program& p, TextIndex c, TextIndex k) {
  const Expr EPS = global(&R::EPS);
  const Expr MW = m(&R::MW), MWV = m(&R::MWV), MWL = m(&R::MWL), MWL1 = m(&R::MWL1), MWL2 = m(&R::MWL2);
  const Expr RHO = m(&R::RHO), RHOV = m(&R::RHOV), RHOL = m(&R::RHOL), RHOL1 = m(&R::RHOL1),
             RHOL2 = m(&R::RHOL2);
  const Expr RHOMV = m(&R::RHOMV), RHOML = m(&R::RHOML), RHOML1 = m(&R::RHOML1), RHOML2 = m(&R::RHOML2);
  const Expr VF = m(&R::VF), LF = m(&R::LF), BETA = m(&R::BETA);
  auto eq = [&](const char* name, Expr residual) { p.eq(name, 292, std::move(residual)); };

  p.when(is(&R::ISEXPORTEDSSMODEL, "Yes"), [&] {
    const auto product = [&] { return connection(&R::OUT_P, k); };
    // Multiplied out rather than divided by the outflow, which is molar flow times molar volume
    // summed over the products. A free volume of 8 and an outflow of 4 give 2.
    p.eq("QZ_Eqn251", 291,
         m(&R::RES_TIME) * sum({over(k, connectionSet(&R::OUT_P))},
                               product()->*&QZ_MAINPORT::F * (product()->*&QZ_MOLEFRACTIONPORT::V)) +
             (m(&R::VCAT) - m(&R::V)));
    p.when(oneOf(m(&R::VALIDPHASES), kVaporLiquidCases), [&] {
      // EPS keeps the quotient defined at zero outflow, and the cap then holds the time at 100
      // instead of a huge number.
      p.eq("QZ_Eqn252", 291, m(&R::RES_TIME_V) - min(m(&R::MV) / (m(&R::FV_OUT) + EPS), 100));
      p.eq("QZ_Eqn253", 291, m(&R::RES_TIME_L) - min(m(&R::ML) / (m(&R::FL_OUT) + EPS), 100));
    });
  });

  p.when(is(&R::VALIDPHASES, "Vapor-Only"),
         [&] {
           eq("QZ_Eqn254", RHOMV - RHOV * MWV);
           eq("QZ_Eqn255", MW - MWV);
           eq("QZ_Eqn256", RHO - RHOV);
         })
      .elseIf(is(&R::VALIDPHASES, "Liquid-Only"),
              [&] {
                eq("QZ_Eqn257", RHOML - RHOL * MWL);
                eq("QZ_Eqn258", MW - MWL);
                eq("QZ_Eqn259", RHO - RHOL);
              })
      .elseIf(oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid"}),
              [&] {
                eq("QZ_Eqn260", MWL - (BETA * MWL1 + (1 - BETA) * MWL2));
                eq("QZ_Eqn261", MW - MWL);
                // Molar volumes add, not densities: equal shares at 10 and 40 give 16, not the
                // average 25.
                eq("QZ_Eqn262", 1.0 - RHOL * (BETA / RHOL1 + (1 - BETA) / RHOL2));
                eq("QZ_Eqn263", RHO - RHOL);
                eq("QZ_Eqn264", RHOL * MWL - RHOML);
                eq("QZ_Eqn265", RHOL1 * MWL1 - RHOML1);
                eq("QZ_Eqn266", RHOL2 * MWL2 - RHOML2);
              })
      .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid"),
              [&] {
                eq("QZ_Eqn267", RHOML - RHOL * MWL);
                eq("QZ_Eqn268", RHOMV - RHOV * MWV);
                eq("QZ_Eqn269", MW - (LF * MWL + VF * MWV));
                eq("QZ_Eqn270", 1.0 - RHO * (LF / RHOL + VF / RHOV));
              })
      .elseIf(oneOf(m(&R::VALIDPHASES), {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}), [&] {
        eq("QZ_Eqn271", MWL - (BETA * MWL1 + (1 - BETA) * MWL2));
        eq("QZ_Eqn272", MW - (LF * MWL + VF * MWV));
        eq("QZ_Eqn273", 1.0 - RHOL * (BETA / RHOL1 + (1 - BETA) / RHOL2));
        // RHOL is itself the mixture of the two liquids, so the vapour is mixed in as a second
        // step.
        eq("QZ_Eqn274", 1.0 - RHO * (LF / RHOL + VF / RHOV));
        eq("QZ_Eqn275", RHOV * MWV - RHOMV);
        eq("QZ_Eqn276", RHOL * MWL - RHOML);
        eq("QZ_Eqn277", RHOL1 * MWL1 - RHOML1);
        eq("QZ_Eqn278", RHOL2 * MWL2 - RHOML2);
      });

  auto concentrations = [&](const char* name, Expr density) {
    p.loop(over(c, components()), [&] { p.eq(name, 293, at(&R::CONC_MOL, c) - at(&R::Z, c) * density); });
  };
  // The single-phase cases use their phase's density directly; in the two-liquid case RHO equals
  // RHOL by the equations above.
  p.when(is(&R::VALIDPHASES, "Vapor-Only"), [&] { concentrations("QZ_Eqn279", RHOV); })
      .elseIf(is(&R::VALIDPHASES, "Liquid-Only"), [&] { concentrations("QZ_Eqn280", RHOL); })
      .otherwise([&] { concentrations("QZ_Eqn281", RHO); });
}

}  // namespace

// The index c serves the component loops of both halves.
void declareVolumesAndDensities(Program& p) {
  const TextIndex c = p.textIndex(), k = p.textIndex();
  volumes(p, c);
  residenceAndDensities(p, c, k);
}

}  // namespace vorta3::reactor_equations
