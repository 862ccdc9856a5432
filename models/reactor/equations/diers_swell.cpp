// The DIERS swell models: how far the rising vapour swells the liquid. The cross-section, velocities,
// voidage and surface tension; the bubble rise velocity; the void fractions in closed form (bubbly,
// after the original or the Morris relations, or churn-turbulent) and from a profile over the
// vessel's segments; the swelled volume, the switch to two-phase venting and the coupling of the
// vented vapour fraction to the vapour leaving the surface.
#include "declarations/equations/registration_reports.h"
#include "models/reactor/equations/procedure_sites.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

void eq(Program& p, const char* name, Expr residual) { p.eq(name, 328, std::move(residual)); }

Condition bubbly() {
  return is(&R::DISENGAGEMENT, "DIERS Bubbly Original") || is(&R::DISENGAGEMENT, "DIERS Bubbly Morris");
}

// The liquid's surface tension by the property routines, unless the user gives it; with two liquids
// the mix of theirs.
void surfaceTension(Program& p, TextIndex c) {
  auto tension = [&](const char* name, int32_t id, auto R::*x, auto R::*out) {
    p.procedure(call<QZProc_PSURF_TENS>(
        name, 328, id,
        {arg(m(&R::T)), arg(m(&R::P)), array({over(c, components())}, at(x, c)), arg(m(out))}));
  };
  const Condition withoutPolymer = is(&R::POLYMER_IN_PRODUCT, "No");
  p.when(is(&R::PROPUSER_SUR_TEN, "No"), [&] {
    p.when(is(&R::VALIDPHASES, "Vapor-Liquid"), [&] {
       p.when(withoutPolymer, [&] { tension("QZ_Eqn682", 394746704, &R::X, &R::SUR_TEN); });
     }).elseIf(oneOf(m(&R::VALIDPHASES), {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}), [&] {
      p.when(withoutPolymer, [&] {
        tension("QZ_Eqn683", 394748944, &R::X1, &R::SUR_TEN1);
        tension("QZ_Eqn684", 394742784, &R::X2, &R::SUR_TEN2);
      });
      const Expr BETA = m(&R::BETA);
      eq(p, "QZ_Eqn685", m(&R::SUR_TEN) - (BETA * m(&R::SUR_TEN1) + (1 - BETA) * m(&R::SUR_TEN2)));
    });
  });
}

// The closed-form relations between the superficial velocities and the void fractions.
void analytical(Program& p) {
  const Expr C0 = m(&R::C0), ALPHA = m(&R::ALPHA), ALPHA_DASH = m(&R::ALPHA_DASH);
  const Expr AM = m(&R::ALPHA_M), AMD = m(&R::ALPHA_M_DASH), I_C0AM_LIM = m(&R::I_C0AM_LIM);
  const Expr PSI = m(&R::PSI), PSI_F = m(&R::PSI_F), I3 = m(&R::I3), I3_DASH = m(&R::I3_DASH);
  const Expr D_LOW = m(&R::D_LOW), D_LOW_DASH = m(&R::D_LOW_DASH);
  const Expr A = m(&R::A), B = m(&R::B), D = m(&R::D), PHI = m(&R::PHI), PHI_DASH = m(&R::PHI_DASH);

  eq(p, "I_C0am_eq", m(&R::I_C0AM) + (-1.0 + C0 * AMD));
  p.procedure(call<QZProc_PLIMIT>(
      "I_C0am_limit", 328, 394749840,
      {arg(m(&R::I_C0AM)), constant(0.0001), arg(global(&R::ONE)), arg(m(&R::I_C0AM_LIM))}));
  p.when(bubbly(), [&] {
     p.procedure(call<QZProc_PLIMIT>(
         "limit_alpha_m_dash", 328, 394749504,
         {arg(m(&R::ALPHA_M_DASH)), arg(global(&R::ZERO)), constant(0.99), arg(m(&R::ALPHA_M_DASH_LIM))}));
     eq(p, "surface_vf_max", PSI * (1 - pow(AMD, 3)) * I_C0AM_LIM - AMD * sqr(1 - m(&R::ALPHA_M_DASH_LIM)));
     eq(p, "surface_vf_flow", PSI_F * (1 - pow(AM, 3)) * (1 - C0 * AM) - AM * sqr(min(1 - max(AM, 0), 0.01)));
     p.when(is(&R::DISENGAGEMENT, "DIERS Bubbly Original"), [&] {
        eq(p, "alpha_m_eq", AM - ALPHA);
        eq(p, "alpha_m_dash_eq", AMD - ALPHA_DASH);
      }).otherwise([&] {
       // Morris: A, B and D hold a factor that vanishes at C0 = 1, so near it the relations
       // do without them.
       eq(p, "DBM_d_low", D_LOW * (2 + AM) - 1.73205 * AM);
       eq(p, "DBM_d_low_dash", D_LOW_DASH * (2 + AMD) - 1.73205 * AMD);
       const Expr cube = -1.0 + pow(C0, 3);
       p.when(numberOf(m(&R::C0)) > 1.0001, [&] {
          eq(p, "DBM_I3", I3 + ((A * ln(m(&R::A_LOW)) + B * ln(m(&R::B_LOW))) + D * f31(D_LOW)));
          eq(p, "DBM_I3_dash",
             I3_DASH + ((A * ln(m(&R::A_LOW_DASH)) + B * ln(m(&R::B_LOW_DASH))) + D * f31(D_LOW_DASH)));
          eq(p, "DBM_A", 6 * (A * cube) - sqr(-1.0 + C0));
          eq(p, "DBM_B", B * cube - C0);
          eq(p, "DBM_D", 1.73205 * (D * cube) - (-1.0 + sqr(C0)));
          eq(p, "DBM_a_low", m(&R::A_LOW) * pow(1 - AM, 3) + (-1.0 + pow(AM, 3)));
          eq(p, "DBM_b_low", m(&R::B_LOW) * (1 - AM) + (-1.0 + C0 * AM));
          eq(p, "DBM_Phi1", PHI * (0.0001 + AM) * (1 - AM) - (1 - pow(AM, 3)) * (1 - C0 * AM) * I3);
          eq(p, "DBM_Phi2", ALPHA * (1 - PHI) + (PHI - AM));
          eq(p, "DBM_a_low_dash", m(&R::A_LOW_DASH) * pow(1 - AMD, 3) + (-1.0 + pow(AMD, 3)));
          eq(p, "DBM_b_low_dash", m(&R::B_LOW_DASH) * (1 - AMD) - I_C0AM_LIM);
          eq(p, "DBM_Phi_dash1", PHI_DASH * AMD * (1 - AMD) - (1 - pow(AMD, 3)) * I_C0AM_LIM * I3_DASH);
          eq(p, "DBM_Phi_dash2", ALPHA_DASH * (1 - PHI_DASH) + (PHI_DASH - AMD));
        }).otherwise([&] {
         eq(p, "DBM_I3", 3 * (I3 * (1 - AM)) + (1.1547 * ((1 - AM) * f31(D_LOW)) - AM));
         eq(p, "alpha_m_eq", ALPHA * (AM - (1 - pow(AM, 3)) * I3) + ((1 - pow(AM, 3)) * I3 - sqr(AM)));
         eq(p, "DBM_I3_dash", 3 * (I3_DASH * (1 - AMD)) + (1.1547 * ((1 - AMD) * f31(D_LOW_DASH)) - AMD));
         eq(p, "alpha_m_dash_eq",
            ALPHA_DASH * (AMD - (1 - pow(AMD, 3)) * I3_DASH) + ((1 - pow(AMD, 3)) * I3_DASH - sqr(AMD)));
       });
     });
   }).otherwise([&] {
    eq(p, "psi_eq", PSI * I_C0AM_LIM - 2 * ALPHA_DASH);
    eq(p, "alpha_m_eq", PSI_F * (1 - C0 * AM) - AM);
    eq(p, "alpha_eq", AM * (1 + C0 * ALPHA) - 2 * ALPHA);
    eq(p, "alpha_m_dash_eq", AMD * (1 + C0 * ALPHA_DASH) - 2 * ALPHA_DASH);
  });
}

// One family of the segment profile (the actual flow, or the limiting one): the arrays of its local
// void fraction, area, volume and level, the flow through it, its equations' names and its level
// procedure's identifier.
struct Profile {
  QZ_ARRAY_I<QZ_FRACTION> R::*alpha;
  QZ_ARRAY_I<QZ_AREA> R::*area;
  QZ_ARRAY_I<QZ_VOLUME> R::*volume;
  QZ_ARRAY_I<QZ_LENGTH> R::*level;
  Expr flow;
  int first;  // the number of its first equation; the others follow in order
  int32_t levelId;
};

void profile(Program& p, const Profile& f, IntIndex i, IntIndex j) {
  auto name = [&](int offset) { return "QZ_Eqn" + std::to_string(f.first + offset); };
  const Expr SEGS = m(&R::SEGS), C0 = m(&R::C0);
  const Expr alpha = at(f.alpha, i), area = at(f.area, i), volume = at(f.volume, i), level = at(f.level, i);
  p.loop(over(i, m(&R::SEGSSET).set()), [&] {
    // The share i / SEGS of the flow passes segment i at the drift velocity its void fraction allows.
    p.eq(name(0), 328,
         (index(i) / SEGS * f.flow) / (m(&R::RHOV) * global(&R::HR_TO_S)) -
             (m(&R::U_INF) * area * (alpha * pow(1 - alpha, m(&R::DIS_N)))) /
                 ((1.000001 - m(&R::DIS_P) * pow(alpha, m(&R::DIS_M))) * (1 - C0 * alpha)));
    p.eq(name(1), 328, volume - m(&R::VL) / SEGS * sum({over(j, range(i))}, 1 / (1 - at(f.alpha, j))));
    p.procedure(call<QZProc_PLEVVES>(name(2), 328, f.levelId,
                                     {arg(at(f.level, i)), arg(m(&R::L)), arg(m(&R::DIAM)),
                                      arg(m(&R::VSTYPE)), arg(m(&R::HTYPE)), arg(at(f.volume, i))}));
    p.when(is(&R::XAREA_CALC, "Average"), [&] { p.eq(name(3), 328, area - m(&R::V) / m(&R::L_OVER)); })
        .elseIf(numberOf(i) == 1, [&] { p.eq(name(4), 328, area - volume / level); })
        .otherwise([&] {
          p.eq(name(5), 328, area - (volume - at(f.volume, i - 1)) / (level - at(f.level, i - 1)));
        });
  });
}

// The volume-weighted average of a profile's void fractions.
Expr average(QZ_ARRAY_I<QZ_FRACTION> R::*alpha, IntIndex j) {
  const SetSource segments = m(&R::SEGSSET).set();
  return sum({over(j, segments)}, at(alpha, j) / (1 - at(alpha, j))) /
         sum({over(j, segments)}, 1 / (1 - at(alpha, j)));
}

void numerical(Program& p) {
  const IntIndex i = p.intIndex(), j = p.intIndex();
  profile(p, {&R::ALPHA_I, &R::A_I, &R::V_I, &R::LEVEL_I, m(&R::F_OUT_V), 718, 394753312}, i, j);
  profile(
      p,
      {&R::ALPHA_I_DASH, &R::A_I_DASH, &R::V_I_DASH, &R::LEVEL_I_DASH, m(&R::F_OUT_V_DASH), 724, 394754880},
      i, j);
  // The top segment is the one SEGS numbers.
  const auto top = [](auto R::*array) { return Expr(at(array, m(&R::SEGS))); };
  eq(p, "QZ_Eqn730", top(&R::V_I_DASH) - m(&R::V));
  // As the void fractions themselves, or as copies beside the closed form's.
  // Without segments an average would be 0 / 0: it is not stated.
  const Condition segments = notEmpty(m(&R::SEGSSET).set());
  p.when(is(&R::ALPHA_CALC, "Numerical"), [&] {
     eq(p, "QZ_Eqn731", m(&R::ALPHA_M) - top(&R::ALPHA_I));
     p.when(segments, [&] { eq(p, "QZ_Eqn732", m(&R::ALPHA) - average(&R::ALPHA_I, j)); });
     eq(p, "QZ_Eqn733", m(&R::ALPHA_M_DASH) - top(&R::ALPHA_I_DASH));
     p.when(segments, [&] { eq(p, "QZ_Eqn734", m(&R::ALPHA_DASH) - average(&R::ALPHA_I_DASH, j)); });
   }).otherwise([&] {
    eq(p, "QZ_Eqn735", m(&R::ALPHA_M_IX) - top(&R::ALPHA_I));
    p.when(segments, [&] { eq(p, "QZ_Eqn736", m(&R::ALPHA_IX) - average(&R::ALPHA_I, j)); });
    eq(p, "QZ_Eqn737", m(&R::ALPHA_M_DASH_IX) - top(&R::ALPHA_I_DASH));
    p.when(segments, [&] { eq(p, "QZ_Eqn738", m(&R::ALPHA_DASH_IX) - average(&R::ALPHA_I_DASH, j)); });
  });
}

// The vented vapour fraction against the vapour leaving the surface.
void coupling(Program& p) {
  const Expr F_OUT_V = m(&R::F_OUT_V), G_OUT_V = m(&R::G_OUT_V), F_DIS = m(&R::F_DIS), DIS_VF = m(&R::DIS_VF);
  const Expr X0 = m(&R::X0), MWV = m(&R::MWV), RHOV = m(&R::RHOV), C0 = m(&R::C0),
             HR_TO_S = global(&R::HR_TO_S);
  const Expr JG_INF_DASH = m(&R::JG_INF_DASH), A_CR = m(&R::A_CR), AM = m(&R::ALPHA_M);
  const Expr AMD = m(&R::ALPHA_M_DASH);
  p.when(is(&R::COUPLING_CALC, "DIERS"), [&] {
     eq(p, "Vap_dis_surface", F_DIS / HR_TO_S - JG_INF_DASH * RHOV * A_CR);
     // Once every vented vapour has left the surface the vent carries vapour only.
     p.conditional(
         "QZ_If362", F_OUT_V > 0.0001 + F_DIS,
         [&] {
           eq(p, "Dis_liquid_phase_DIERS", DIS_VF * F_OUT_V - (F_DIS + m(&R::XMASS_MOL) * (F_OUT_V - F_DIS)));
           eq(p, "X0_x_eq_DIERS", X0 * G_OUT_V - (F_DIS * MWV + m(&R::XMASS) * (G_OUT_V - F_DIS * MWV)));
         },
         [&] {
           eq(p, "Dis_liquid_phase_allvap", -1.0 + DIS_VF);
           eq(p, "X0_x_eq_allvap", -1.0 + X0);
         });
   }).otherwise([&] {
    // The general coupling reads the unlimited liquid fraction X0_X, which no equation states: it is
    // the user's to fix, and a run that leaves it free says so.
    p.raw(reportAtRegistration("COUPLING_CALC", [](const Context& c) -> std::string {
      if (static_cast<R*>(c.self)->X0_X.SPEC.fv().Spec() == QZ_SPEC_FIXED) return "";
      return "\"General\" reads X0_X, the unlimited disengagement liquid fraction, which no "
             "equation states: fix it (X0_X.SPEC=Fixed) and give its value";
    }));
    const Expr RHOL = m(&R::RHOL), X0_X = m(&R::X0_X);
    eq(p, "Dis_liquid_phase_rig",
       DIS_VF * (0.0001 + F_OUT_V) / HR_TO_S *
               (1 - C0 * AM * (1 + (1 - DIS_VF) * RHOV / (RHOL * (0.0001 + DIS_VF)))) -
           JG_INF_DASH * RHOV * (A_CR * (1 - C0 * AMD)));
    eq(p, "X0_x_eq_rig",
       X0 * (0.0001 + G_OUT_V) / HR_TO_S *
               (1 - C0 * AM * (1 + (1 - X0_X) * MWV * RHOV / (m(&R::MWL) * RHOL * X0_X))) -
           JG_INF_DASH * RHOV * (MWV * A_CR * (1 - C0 * AMD)));
  });
}

}  // namespace

void declareDiersSwell(Program& p) {
  const TextIndex c = p.textIndex();
  const Expr AMD = m(&R::ALPHA_M_DASH), RHOV = m(&R::RHOV), RHOL = m(&R::RHOL), MWV = m(&R::MWV),
             MWL = m(&R::MWL), U_INF = m(&R::U_INF);
  eq(p, "Area_XSection", m(&R::A_CR) - m(&R::V) / m(&R::L_OVER));
  eq(p, "jg_inf_eq", m(&R::JG_INF) - (m(&R::F_OUT_V) / global(&R::HR_TO_S)) / (RHOV * m(&R::A_CR)));
  eq(p, "psi_F_eq", m(&R::PSI_F) - m(&R::JG_INF) / max(U_INF, 1e-05));
  eq(p, "jg_dash_eq", m(&R::JG_INF_DASH) - U_INF * m(&R::PSI));
  eq(p, "Xmass_eq", m(&R::XMASS) - AMD * RHOV * MWV / (AMD * RHOV * MWV + (1 - AMD) * RHOL * MWL));
  eq(p, "Xm_mol_eq", m(&R::XMASS_MOL) - AMD * RHOV / (AMD * RHOV + (1 - AMD) * RHOL));
  surfaceTension(p, c);
  // The bubble rise velocity from the phases' mass densities, by the model's coefficient.
  auto rise = [&](double coefficient) {
    return U_INF - coefficient * pow(m(&R::SUR_TEN) * global(&R::G) * (RHOL * MWL - RHOV * MWV), 0.25) /
                       pow(RHOL * MWL, 0.5);
  };
  p.when(bubbly(), [&] { eq(p, "U_inf_Bubbly", rise(1.18)); }).otherwise([&] {
    eq(p, "U_inf_CT", rise(1.53));
  });
  p.when(is(&R::ALPHA_CALC, "Analytical") || is(&R::ALPHA_CALC, "Initialize"), [&] { analytical(p); });
  p.when(is(&R::ALPHA_CALC, "Numerical") || is(&R::ALPHA_CALC, "Initialize"), [&] { numerical(p); });

  p.procedure(call<QZProc_PLIMIT>(
      "limit_alpha", 328, 394752976,
      {arg(m(&R::ALPHA)), arg(global(&R::ZERO)), arg(m(&R::ALPHA_MAX)), arg(m(&R::ALPHA_LIM))}));
  eq(p, "Liquid_swell_volume_2p", m(&R::V_SWELL) * (1 - m(&R::ALPHA_LIM)) - m(&R::VL));
  eq(p, "V_dif_eq", m(&R::V_DIF) + (m(&R::V_SWELL) - m(&R::V)));
  p.procedure(call<QZProc_PRAMP>("phase_switch_eq", 328, 394754992,
                                 {arg(m(&R::V_DIF)), arg(global(&R::ZERO)), arg(m(&R::MIN_V_DIF)),
                                  arg(global(&R::ZERO)), arg(global(&R::ONE)), arg(m(&R::PHASE_SWITCH))}));
  coupling(p);
  const Expr PHASE_SWITCH = m(&R::PHASE_SWITCH);
  eq(p, "vf_of_vapor_2p", m(&R::VF_DIS_X) - (PHASE_SWITCH + (1 - PHASE_SWITCH) * m(&R::DIS_VF)));
  p.procedure(call<QZProc_PCOPY1>("QZ_Eqn751", 328, 394750288, {arg(m(&R::VF_DIS_X)), arg(m(&R::VF_DIS))}));
}

}  // namespace vorta3::reactor_equations
