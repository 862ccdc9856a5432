// The vapour fraction of every outlet connection and the swelled liquid volume: without
// disengagement vapour outlets carry vapour and liquid outlets liquid; with it each outlet follows its
// phase option, the vapour totals are summed and, with a vapour and a liquid phase, the chosen
// method gives the disengagement fraction (the DIERS swell models in their own file).
#include "models/reactor/equations/procedure_sites.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

// A ramp of a volume between VOL_L and VOL_LL, from ZERO to ONE.
ProcedureSite ramp(const char* name, int32_t id, auto R::*volume, auto R::*out) {
  // The procedure takes its arguments by position, the ramped volume first and the result last.
  // Three sites share this list and differ in the volume, the result and the identifier.
  return call<QZProc_PRAMP>(name, 328, id,
                            {arg(m(volume)), arg(m(&R::VOL_L)), arg(m(&R::VOL_LL)), arg(global(&R::ZERO)),
                             arg(global(&R::ONE)), arg(m(out))});
}

void withoutDisengagement(Program& p, TextIndex k) {
  // Each equation is stated as a residual that must be zero, so -1.0 + VF_OUT_V sets the fraction
  // to 1, and single(VF_OUT_L) below sets that one to 0.
  p.loop(over(k, connectionSet(&R::OUT_V)), [&] { p.eq("VaporFlow", 328, -1.0 + at(&R::VF_OUT_V, k)); });
  p.loop(over(k, connectionSet(&R::OUT_L)), [&] { p.eq("LiquidFlow", 328, single(at(&R::VF_OUT_L, k))); });
  // Without disengagement the heads add nothing to the overall length, unlike in outlets(), where
  // it depends on the vessel and head type.
  p.eq("LengthOverall", 328, m(&R::L_OVER) - m(&R::L));
  // With vapour alone the liquid fraction is fixed at 0. Otherwise it is the unswelled liquid
  // volume over the vessel volume, so VL = 3 and V = 4 give 0.75.
  p.when(is(&R::VALIDPHASES, "Vapor-Only"), [&] {
     p.eq("QZ_Eqn647", 328, single(m(&R::LIQ_FR)));
   }).otherwise([&] { p.eq("QZ_Eqn648", 328, m(&R::LIQ_FR) - m(&R::VL) / m(&R::V)); });
}

// The outlets' fractions, the vessel's overall length and the vapour outlet totals.
void outlets(Program& p, TextIndex k, TextIndex c) {
  auto eq = [&](const char* name, Expr residual) { p.eq(name, 328, std::move(residual)); };
  const Expr L_OVER = m(&R::L_OVER), L = m(&R::L), DIAM = m(&R::DIAM);
  // VF_BREAK is computed from VL whatever the outlets' options are; just the "Breakthrough" option
  // below reads it.
  p.procedure(ramp("liq_breakthrough", 394740320, &R::VL, &R::VF_BREAK));
  p.loop(over(k, connectionSet(&R::OUT_L)), [&] {
    const auto option = at(&R::L_OUTPHASE, k);
    const Expr VF_OUT_L = at(&R::VF_OUT_L, k);
    p.when(equals(option, "Homogeneous Liquid"), [&] { eq("QZ_Eqn650", single(VF_OUT_L)); })
        .elseIf(equals(option, "Homogeneous"), [&] { eq("QZ_Eqn651", VF_OUT_L - m(&R::VF)); })
        .elseIf(equals(option, "Breakthrough"), [&] { eq("QZ_Eqn652", VF_OUT_L - m(&R::VF_BREAK)); });
  });
  p.when(is(&R::VSTYPE, "Vertical"), [&] {
     // The heads add to the height of a vertical vessel. With L = 4 and DIAM = 2, flat heads give
     // 4, elliptical ones 4 + 1 = 5 and hemispherical ones 4 + 2 = 6. A horizontal vessel uses its
     // diameter, here 2, whatever its heads.
     p.when(is(&R::HTYPE, "Flat"), [&] { eq("QZ_Eqn653", L_OVER - L); })
         .elseIf(is(&R::HTYPE, "Elliptical"), [&] { eq("QZ_Eqn654", L_OVER - (L + 0.5 * DIAM)); })
         .elseIf(is(&R::HTYPE, "Hemispherical"), [&] { eq("QZ_Eqn655", L_OVER - (L + DIAM)); });
   }).elseIf(is(&R::VSTYPE, "Horizontal"), [&] { eq("QZ_Eqn656", L_OVER - DIAM); });

  const SetSource vapours = connectionSet(&R::OUT_V);
  auto vapour = [&] { return connection(&R::OUT_V, k); };
  p.when(notEmpty(vapours), [&] {
     // The limit of zero acts on the sum, not on each connection. Flows of 5 and -2 give 3, while
     // 5 and -8 give 0 rather than -3.
     eq("Total_vapor_flow_mol", m(&R::F_OUT_V) - max(0, sum({over(k, vapours)}, vapour()->*&QZ_MAINPORT::F)));
     p.loop(over(k, vapours), [&] {
       // The molar weight of each vapour outlet sums over the components that the connection and
       // the reactor have in common. The mass total below depends on it.
       eq("QZ_Eqn658", at(&R::MW_V, k) - sum({over(c, intersect(componentsOf(vapour()), components()))},
                                             vapour().at(&QZ_MOLEFRACTIONPORT::Z, c) * at(&R::MWS, c)));
     });
     // Intersecting the set with itself leaves the same connections. As with the molar total, a
     // net reverse flow counts as zero.
     eq("Total_vapor_flow_mass", m(&R::G_OUT_V) - max(0, sum({over(k, intersect(vapours, vapours))},
                                                             vapour()->*&QZ_MAINPORT::F * at(&R::MW_V, k))));
   }).otherwise([&] {
    // With no vapour outlet both totals still get an equation, which sets them to zero.
    eq("Total_vapor_flow_mol", single(m(&R::F_OUT_V)));
    eq("Total_vapor_flow_mass", single(m(&R::G_OUT_V)));
  });
}

// With a vapour and a liquid phase: the vapour outlets' fractions, the lag of the disengagement
// fraction and the method that gives it.
void disengagementMethod(Program& p, TextIndex k) {
  auto eq = [&](const char* name, Expr residual) { p.eq(name, 328, std::move(residual)); };
  const Expr VF_DIS = m(&R::VF_DIS), VF_DIS_LAG = m(&R::VF_DIS_LAG), V_SWELL = m(&R::V_SWELL), VL = m(&R::VL);
  const Expr X0 = m(&R::X0);
  p.loop(over(k, connectionSet(&R::OUT_V)), [&] {
    const auto option = at(&R::V_OUTPHASE, k);
    const Expr VF_OUT_V = at(&R::VF_OUT_V, k);
    // An outlet that follows disengagement takes the lagged fraction, not VF_DIS itself, so a jump
    // in the method's result reaches the outlet gradually through the lag equation below.
    p.when(equals(option, "Disengagement"), [&] { eq("Stream_vf_dis", VF_OUT_V - VF_DIS_LAG); })
        .elseIf(equals(option, "Homogeneous"), [&] { eq("Stream_vf_Hom", VF_OUT_V - m(&R::VF)); })
        .elseIf(equals(option, "Vapor"), [&] { eq("Stream_vf_vap", -1.0 + VF_OUT_V); });
  });
  // First-order lag: the scaled derivative of VF_DIS_LAG equals KVF times its distance from
  // VF_DIS. With KVF = 10, VF_DIS = 0.9 and a lagged value of 0.5 it is 4. At steady state with a
  // nonzero KVF the two fractions are equal.
  eq("QZ_Eqn665", m(&R::VF_DIS_LAG).der() * (3600 / m(&R::TIMESCALER)) - m(&R::KVF) * (VF_DIS - VF_DIS_LAG));

  p.when(is(&R::DISENGAGEMENT, "Homogeneous"),
         [&] {
           eq("vf_of_vapor_hom", VF_DIS - m(&R::VF));
           // The mixture is taken to fill the whole vessel, so the last equation of this function
           // gives LIQ_FR = 1.
           eq("Liquid_swell_volume_hom", V_SWELL - m(&R::V));
           eq("QZ_Eqn668", X0 - m(&R::MASS_V) / m(&R::MM));
         })
      .elseIf(is(&R::DISENGAGEMENT, "Vapor"),
              [&] {
                eq("vf_of_vapor_vap", -1.0 + VF_DIS);
                eq("Phase_Switch_eq", -1.0 + m(&R::PHASE_SWITCH));
                eq("Liquid_swell_volume_vap", V_SWELL - VL);
                eq("QZ_Eqn672", -1.0 + X0);
              })
      .elseIf(is(&R::DISENGAGEMENT, "Liquid"),
              [&] {
                eq("vf_of_vapor_liq", single(VF_DIS));
                eq("Liquid_swell_volume_liq", V_SWELL - VL);
                eq("QZ_Eqn675", single(X0));
              })
      .elseIf(is(&R::DISENGAGEMENT, "DIERS Bubbly Original") ||
                  is(&R::DISENGAGEMENT, "DIERS Bubbly Morris") ||
                  is(&R::DISENGAGEMENT, "DIERS Churn-Turbulent"),
              [&] { declareDiersSwell(p); })
      .elseIf(is(&R::DISENGAGEMENT, "User"),
              [&] {
                // VAP_ONLY ramps on the liquid volume and LIQ_ONLY on the vapour volume, so the
                // user's VF_SET fades out as either phase disappears.
                const Expr VAP_ONLY = m(&R::VAP_ONLY), LIQ_ONLY = m(&R::LIQ_ONLY);
                p.procedure(ramp("QZ_Eqn752", 394753872, &R::VL, &R::VAP_ONLY));
                p.procedure(ramp("QZ_Eqn753", 394755328, &R::VV, &R::LIQ_ONLY));
                p.loop(over(k, connectionSet(&R::OUT_V)), [&] {
                  // VAP_ONLY = 1 gives 1 whatever the rest is, VAP_ONLY = 0 with LIQ_ONLY = 1
                  // gives 0, and both at 0 give VF_SET. In between, VAP_ONLY = 0.5, LIQ_ONLY = 0
                  // and VF_SET = 0.8 give 0.5 + 0.5 * 0.8 = 0.9.
                  eq("QZ_Eqn754",
                     at(&R::VF_OUT_V, k) - (VAP_ONLY + ((1 - VAP_ONLY) * (1 - LIQ_ONLY)) * m(&R::VF_SET)));
                });
                eq("QZ_Eqn755", V_SWELL - VL);
              })
      .otherwise([&] {
        p.loop(over(k, connectionSet(&R::OUT_V)), [&] { eq("QZ_Eqn756", -1.0 + at(&R::VF_OUT_V, k)); });
        eq("QZ_Eqn757", V_SWELL - VL);
      });
  // This stands outside the choice of method and holds for all of them, so a method added above
  // must also determine V_SWELL. Where V_SWELL equals VL, it reduces to the ratio used without
  // disengagement.
  eq("QZ_Eqn758", m(&R::LIQ_FR) - V_SWELL / m(&R::V));
}

}  // namespace

void declareDisengagement(Program& p) {
  const TextIndex k = p.textIndex(), c = p.textIndex();
  // A DISENGSWT other than "No" or "Yes" declares nothing here.
  p.when(is(&R::DISENGSWT, "No"), [&] { withoutDisengagement(p, k); }).elseIf(is(&R::DISENGSWT, "Yes"), [&] {
    outlets(p, k, c);
    // The test excludes the four settings without a vapour-liquid pair instead of listing those
    // that have one, so a new VALIDPHASES value would get the method by default.
    p.when(!is(&R::VALIDPHASES, "Vapor-Only") && !is(&R::VALIDPHASES, "Liquid-Only") &&
               !is(&R::VALIDPHASES, "Liquid-FreeWater") && !is(&R::VALIDPHASES, "Liquid-Liquid"),
           [&] { disengagementMethod(p, k); });
  });
}

}  // namespace vorta3::reactor_equations
