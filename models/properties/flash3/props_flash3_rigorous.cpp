// The three-phase flash's rigorous properties and equilibrium: the lock values from the fit (a
// stability check) or fixed at zero, the vapour's properties, both liquids' density links and molar
// weights from the property library; then either the liquids' properties, K-values and the
// equilibrium relations, or their polymer forms with the Murphree relations written out.
#include "declarations/equations/equations.h"
#include "models/properties/flash_procedure_sites.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/flash3/props_flash3.h"
#include "models/properties/flash3/props_flash3_blocks.h"

using namespace decl;
using M = QZ_PROPS_FLASH3;

namespace vorta3::flash3 {

// States the properties and equilibrium with the full property library at the current T, P and
// compositions. The lock values are settled first because each equilibrium relation takes one; the
// vapour properties, density links and molar weights are common to both kinds of flash, and the
// liquids then split on POLYMERPROP. Within each kind EFFTYPE picks the equilibrium form. Ordinary
// flashes leave both forms to library routines, whereas the polymer Murphree form is written as
// equations that use K1 and K2 from the polymer K-value calls.
void rigorous(Program& p, const Indices& i) {
  auto m = [](auto property) -> Expr { return member(property); };
  auto a = [](auto property) { return arg(member(property)); };
  auto at = [](auto array, TextIndex key) -> Expr { return self<M>().at(array, key); };
  auto each = [&](auto array) { return decl::array({over(i.c, components())}, self<M>().at(array, i.c)); };
  const ProcArg T = a(&M::T), P = a(&M::P), X1 = each(&M::X1), X2 = each(&M::X2), Y = each(&M::Y);
  const ProcArg EFF1 = each(&M::EFF1), EFF2 = each(&M::EFF2), YIN = each(&M::YIN), RESID = each(&M::RESID);
  const ProcArg LOCK1 = a(&M::LOCK1), LOCK2 = a(&M::LOCK2), VALIDPHASES = a(&M::VALIDPHASES);
  const ProcArg ZMOMC = a(&M::ZMOMC), SMOMC = a(&M::SMOMC);
  const ProcArg SFLOWC = decl::array({over(i.s, member(&M::SEGMENTS).set())}, self<M>().at(&M::SFLOWC, i.s));
  const Condition ordinary = equals(member(&M::POLYMERPROP), "No");
  const Condition vaporization = equals(member(&M::EFFTYPE), "Vaporization");
  auto densityLink = [&](const char* name, auto RHOML, auto MWL, auto RHOL) {
    // RHOL and MWL come from library routines here, so the link serves to find RHOML; the common
    // factor 0.05 only scales the residual.
    p.eq(name, kGroup, ((0.05 * m(RHOML)) / m(MWL)) - (0.05 * m(RHOL)));
  };
  // Y = YIN + EFF ((1 + LOCK) K X - YIN), one per component.
  auto murphree = [&](const char* name, auto EFF, const Expr& LOCK, auto K, auto X) {
    p.loop(over(i.c, components()), [&] {
      // With YIN 0.2, EFF 0.5, LOCK 0, K 2 and X 0.3, the equilibrium value is 0.6 and Y becomes
      // 0.2 + 0.5 * 0.4 = 0.4. EFF 1 gives the equilibrium value whatever YIN is, and EFF 0 gives
      // Y = YIN.
      p.eq(name, kGroup,
           at(&M::Y, i.c) - (at(&M::YIN, i.c) +
                             (at(EFF, i.c) * ((((1 + LOCK) * at(K, i.c)) * at(X, i.c)) - at(&M::YIN, i.c)))));
    });
  };

  // POLYMERPROP first: a polymer flash does not read LLSTABILITYCHECK.
  p.when(ordinary && equals(member(&M::LLSTABILITYCHECK), "On"), [&] {
     // The fit is stated here for LOCK1 and LOCK2; nothing else in this block reads DSID. The
     // K-values, enthalpies and densities it takes are those of the rigorous calls below.
     p.when(equals(member(&M::PROPDAMPING), "Off"), [&] { fit(p, i, 0, 357724432); }).otherwise([&] {
       fit(p, i, 1, 357722416);
     });
   }).otherwise([&] {
    // Without the fit the locks would have no equation, though the relations below still take
    // them. Zero turns the factor 1 + LOCK into one, so the lock has no effect.
    p.eq("QZ_Eqn16", kGroup, single(m(&M::LOCK1)));
    p.eq("QZ_Eqn17", kGroup, single(m(&M::LOCK2)));
  });
  // Vapour calls take no polymer inputs, so one statement serves both kinds of flash.
  p.procedure(call<QZProc_PENTH_MOL_VAP>("Rig_enth_mol_vap", kGroup, 357724544, {T, P, Y, a(&M::HV)}));
  p.procedure(call<QZProc_PDENS_MOL_VAP>("Rig_dens_mol_vap", kGroup, 357723760, {T, P, Y, a(&M::RHOV)}));
  densityLink("Rig_mole_dens_liq1", &M::RHOML1, &M::MWL1, &M::RHOL1);
  densityLink("Rig_mole_dens_liq2", &M::RHOML2, &M::MWL2, &M::RHOL2);
  p.procedure(call<QZProc_PMOLWEIGHT>("Rig_MW_liq1", kGroup, 357725664, {X1, a(&M::MWL1)}));
  p.procedure(call<QZProc_PMOLWEIGHT>("Rig_MW_liq2", kGroup, 357727120, {X2, a(&M::MWL2)}));
  p.procedure(call<QZProc_PMOLWEIGHT>("Rig_MW_vap", kGroup, 357726448, {Y, a(&M::MWV)}));
  // From here on the liquids need separate routines, because the polymer forms also take ZMOMC,
  // SFLOWC and SMOMC.
  p.when(ordinary, [&] {
     p.procedure(call<QZProc_PENTH_MOL_LIQ>("Rig_enth_mol_liq1", kGroup, 357720848, {T, P, X1, a(&M::HL1)}));
     p.procedure(
         call<QZProc_PDENS_MOL_LIQ>("Rig_dens_mol_liq1", kGroup, 357725888, {T, P, X1, a(&M::RHOL1)}));
     p.procedure(call<QZProc_PENTH_MOL_LIQ>("Rig_enth_mol_liq2", kGroup, 357726784, {T, P, X2, a(&M::HL2)}));
     p.procedure(
         call<QZProc_PDENS_MOL_LIQ>("Rig_dens_mol_liq2", kGroup, 357722528, {T, P, X2, a(&M::RHOL2)}));
     // Takes both the liquid and the vapour composition, so K1 shifts with Y as well as with X1.
     p.procedure(call<QZProc_PKVALUES>("Rig_kvalues1", kGroup, 357726000, {T, P, X1, Y, each(&M::K1)}));
     p.procedure(call<QZProc_PKVALUES>("Rig_kvalues2", kGroup, 357726896, {T, P, X2, Y, each(&M::K2)}));
     p.when(vaporization, [&] {
        // One call covers all components, since whole arrays are passed; the local block instead
        // makes one call per component.
        p.procedure(call<QZProc_PYKX>("Rig_Equilibrium1a", kGroup, 357722864,
                                      {Y, X1, EFF1, LOCK1, T, P, VALIDPHASES, RESID}));
        p.procedure(call<QZProc_PYKX>("Rig_Equilibrium2a", kGroup, 357723984,
                                      {Y, X2, EFF2, LOCK2, T, P, VALIDPHASES, RESID}));
      }).otherwise([&] {
       // Every EFFTYPE but "Vaporization" comes here, and YIN is added between the lock and T.
       p.procedure(call<QZProc_PYKX_MURPHREE>("Rig_Equilibrium1b", kGroup, 357720960,
                                              {Y, X1, EFF1, LOCK1, YIN, T, P, VALIDPHASES, RESID}));
       p.procedure(call<QZProc_PYKX_MURPHREE>("Rig_Equilibrium2b", kGroup, 357721408,
                                              {Y, X2, EFF2, LOCK2, YIN, T, P, VALIDPHASES, RESID}));
     });
   }).otherwise([&] {
    // The three polymer inputs always follow the liquid composition and precede what the routine
    // returns; the order is positional and must hold in each of these calls.
    p.procedure(call<QZProc_PENTH_MOL_LIQP>("QZ_Eqn35", kGroup, 357725216,
                                            {T, P, X1, ZMOMC, SFLOWC, SMOMC, a(&M::HL1)}));
    p.procedure(call<QZProc_PDENS_MOL_LIQP>("QZ_Eqn36", kGroup, 357722976,
                                            {T, P, X1, ZMOMC, SFLOWC, SMOMC, a(&M::RHOL1)}));
    p.procedure(call<QZProc_PENTH_MOL_LIQP>("QZ_Eqn37", kGroup, 357727008,
                                            {T, P, X2, ZMOMC, SFLOWC, SMOMC, a(&M::HL2)}));
    p.procedure(call<QZProc_PDENS_MOL_LIQP>("QZ_Eqn38", kGroup, 357721520,
                                            {T, P, X2, ZMOMC, SFLOWC, SMOMC, a(&M::RHOL2)}));
    p.procedure(call<QZProc_PKVALUESP_MOL>("QZ_Eqn39", kGroup, 357724880,
                                           {T, P, X1, ZMOMC, SFLOWC, SMOMC, Y, each(&M::K1)}));
    p.procedure(call<QZProc_PKVALUESP_MOL>("QZ_Eqn40", kGroup, 357722640,
                                           {T, P, X2, ZMOMC, SFLOWC, SMOMC, Y, each(&M::K2)}));
    p.when(vaporization, [&] {
       // Shares its label with the ordinary arm but has its own class and identifier; only one of
       // the two arms applies for a given POLYMERPROP.
       p.procedure(call<QZProc_PYKXP>("Rig_Equilibrium1a", kGroup, 357720176,
                                      {Y, X1, EFF1, LOCK1, T, P, ZMOMC, SFLOWC, SMOMC, VALIDPHASES, RESID}));
       p.procedure(call<QZProc_PYKXP>("Rig_Equilibrium2a", kGroup, 357721968,
                                      {Y, X2, EFF2, LOCK2, T, P, ZMOMC, SFLOWC, SMOMC, VALIDPHASES, RESID}));
     }).otherwise([&] {
      // Only a polymer flash gets here, and for it the locks are fixed at zero above, so the
      // relation reduces to Y = YIN + EFF (K X - YIN).
      murphree("QZ_Eqn43", &M::EFF1, m(&M::LOCK1), &M::K1, &M::X1);
      murphree("QZ_Eqn44", &M::EFF2, m(&M::LOCK2), &M::K2, &M::X2);
    });
  });
}

}  // namespace vorta3::flash3
