// The liquid-free-water submodel's equations: the split into the liquid (phase 1) and the free water
// (phase 2, water W alone, of the flowsheet's water molar weight), the water equilibrium, the
// phase-disappearance conditions smoothed or through the phase-factor routine, and the properties of
// both phases, rigorous (polymer routines for the liquid when POLYMERPROP is not "No") or from the
// local model that its fit builds around the current state.
#include "declarations/equations/equations.h"
#include "models/properties/free_water.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/single_phase/props_lwe.h"

using namespace decl;
using M = QZ_PROPS_LWE;

const Program& QZ_PROPS_LWE::EquationProgram() {
  static const Program program = [] {
    Program p;
    const TextIndex c = p.textIndex();
    const TextIndex j = p.textIndex();
    const TextIndex s = p.textIndex();
    const TextIndex w = p.textIndex();
    auto m = [](auto property) -> Expr { return member(property); };
    auto a = [](auto property) { return arg(member(property)); };
    auto X1 = [](auto key) -> Expr { return self<M>().at(&M::X1, key); };
    auto X2 = [](auto key) -> Expr { return self<M>().at(&M::X2, key); };
    // W is the water as WATERID names it when the statement runs (the free water's constraint leaves it
    // out); MWW a term of the global itself.
    const auto W = member(&M::WATERID).global();
    const Expr MWW = member(&M::MWW).global();
    const Expr LF1 = m(&M::LF1), LF2 = m(&M::LF2), L1FACTOR = m(&M::L1FACTOR), L2FACTOR = m(&M::L2FACTOR);
    const Expr FLASHSMOOTHTOL = m(&M::FLASHSMOOTHTOL);
    const ProcArg T = a(&M::T), P = a(&M::P), DSID = a(&M::DSID);
    const ProcArg X1s = array({over(c, components())}, self<M>().at(&M::X1, c));
    const ProcArg SFLOWC = array({over(s, member(&M::SEGMENTS).set())}, self<M>().at(&M::SFLOWC, s));
    const int liquid = 1;  // the liquid's number for the local routines
    auto densityLink = [&](const char* name, auto RHOML, auto RHOL, const Expr& MW) {
      p.eq(name, 17, ((0.05 * m(RHOML)) / MW) - (0.05 * m(RHOL)));
    };
    // L = max(L - F, 0), smoothed by FLASHSMOOTHTOL.
    auto smoothed = [&](const char* name, const Expr& L, const Expr& F) {
      p.eq(name, 15, L - (0.5 * ((L - F) + sqrt(sqr(L - F) + FLASHSMOOTHTOL))));
    };

    p.eq("QZ_Eqn1", 9, MWW - m(&M::MWL2));
    p.loop(over(c, components()),
           [&] { p.eq("Comp_constraint", 10, self<M>().at(&M::Z, c) - ((LF1 * X1(c)) + (LF2 * X2(c)))); });
    p.eq("Enth_constraint", 11, m(&M::H) - ((LF1 * m(&M::HL1)) + (LF2 * m(&M::HL2))));
    p.eq("Phase_fractions", 12, 1.0 - (LF1 + LF2));
    // Over the water among the components: stated once, or left out (and said so) when WATERID
    // names no component.
    p.loop(over(w, vorta3::waterSet(&M::WATERID)),
           [&] { p.eq("Equilibrium1", 13, X2(w) - ((m(&M::KLW) * m(&M::EFF)) * X1(w))); });
    p.raw(vorta3::reportMissingWater(&M::WATERID));
    p.eq("Equilibrium2", 14,
         (L1FACTOR + sum({over(j, components())}, X1(j))) - (L2FACTOR + sum({over(j, components())}, X2(j))));
    p.when(equals(member(&M::FLASHBASIS), "SmoothEquation"), [&] {
       smoothed("Equilibrium3", L1FACTOR, LF1);
       smoothed("Equilibrium4", L2FACTOR, LF2);
     }).otherwise([&] {
      p.procedure(call<QZProc_PPHASEFAC>("Equilibrium3", 15, 357798128,
                                         {a(&M::LF1), a(&M::L1FACTOR), a(&M::ZFACTOR)}));
      p.procedure(call<QZProc_PPHASEFAC>("Equilibrium4", 15, 357798240,
                                         {a(&M::LF2), a(&M::L2FACTOR), a(&M::ZFACTOR)}));
      p.eq("Equilibrium5", 15, -1.0 + m(&M::ZFACTOR));
    });
    p.loop(over(c, without(components(), W.set())), [&] { p.eq("FW_constraint", 16, single(X2(c))); });

    p.when(equals(member(&M::PROPMODE), "Rigorous"), [&] {
       p.procedure(call<QZProc_PENTH_MOL_WAT>("Rig_enth_mol_liq2", 17, 357792976, {T, P, a(&M::HL2)}));
       p.procedure(call<QZProc_PDENS_MOL_WAT>("Rig_dens_mol_liq2", 17, 357793648, {T, P, a(&M::RHOL2)}));
       p.procedure(call<QZProc_PMOLWEIGHT>("Rig_molweight1", 17, 357795888, {X1s, a(&M::MWL1)}));
       densityLink("Rig_mole_dens_liq1", &M::RHOML1, &M::RHOL1, m(&M::MWL1));
       densityLink("Rig_mole_dens_liq2", &M::RHOML2, &M::RHOL2, MWW);
       p.when(equals(member(&M::POLYMERPROP), "No"), [&] {
          p.procedure(
              call<QZProc_PENTH_MOL_LIQ>("Rig_enth_mol_liq1", 17, 357796672, {T, P, X1s, a(&M::HL1)}));
          p.procedure(
              call<QZProc_PDENS_MOL_LIQ>("Rig_dens_mol_liq1", 17, 357796784, {T, P, X1s, a(&M::RHOL1)}));
          p.procedure(call<QZProc_PKLWVALUES>("Rig_klwvalues", 17, 357798464, {T, P, X1s, a(&M::KLW)}));
        }).otherwise([&] {
         const ProcArg ZMOMC = a(&M::ZMOMC), SMOMC = a(&M::SMOMC);
         p.procedure(call<QZProc_PENTH_MOL_LIQP>("QZ_Eqn21", 17, 357796000,
                                                 {T, P, X1s, ZMOMC, SFLOWC, SMOMC, a(&M::HL1)}));
         p.procedure(call<QZProc_PDENS_MOL_LIQP>("QZ_Eqn22", 17, 357792192,
                                                 {T, P, X1s, ZMOMC, SFLOWC, SMOMC, a(&M::RHOL1)}));
         p.procedure(call<QZProc_PKLWVALUESP>("QZ_Eqn23", 17, 357796224,
                                              {T, P, X1s, ZMOMC, SFLOWC, SMOMC, a(&M::KLW)}));
       });
     }).otherwise([&] {
      // The fit first: every local routine reads the DSID it delivers.
      p.procedure(
          call<QZProc_PLWE_PAR>("Loc_lwe_par", 17, 357793536,
                                {T, P, X1s, a(&M::LF1), a(&M::LF2), a(&M::KLW), a(&M::HL1), a(&M::HL2),
                                 a(&M::RHOML1), a(&M::RHOML2), a(&M::RHOL1), a(&M::RHOL2), a(&M::MWL1), DSID},
                                1));
      p.procedure(call<QZProc_PENTH_MOL_LIQL>("Loc_enth_mol_liq1", 17, 357792304,
                                              {T, X1s, DSID, constant(liquid), a(&M::HL1)}));
      p.procedure(call<QZProc_PDENS_MASS_LIQL>("Loc_dens_mass_liq1", 17, 357798912,
                                               {T, DSID, constant(liquid), a(&M::RHOML1)}));
      p.procedure(call<QZProc_PMOLWEIGHTL>("Loc_molewt_liq1", 17, 357792528, {X1s, DSID, a(&M::MWL1)}));
      densityLink("Loc_mole_dens_liq1", &M::RHOML1, &M::RHOL1, m(&M::MWL1));
      p.procedure(call<QZProc_PENTH_MOL_WATL>("Loc_enth_mol_liq2", 17, 357792752, {T, DSID, a(&M::HL2)}));
      p.procedure(
          call<QZProc_PDENS_MASS_WATL>("Loc_dens_mass_liq2", 17, 357793088, {T, DSID, a(&M::RHOML2)}));
      densityLink("Loc_mole_dens_liq2", &M::RHOML2, &M::RHOL2, MWW);
      p.procedure(call<QZProc_PKLWVALUEL>("Loc_klwvalues", 17, 357793312, {T, DSID, a(&M::KLW)}));
    });
    return p;
  }();
  return program;
}
