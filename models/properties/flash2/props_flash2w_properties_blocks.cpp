// The free-water flash's property blocks under an equation basis. Liquid 1 is treated like the liquid
// of the two-phase flash; the free water has its own routines, the molar weight MWW and the water
// K-value K2W, and its equilibrium with the vapour is stated for the water component alone (over the
// water set, so once). Local: a fit of local models to the flash's state hands back DSID, which every
// local routine reads. Rigorous: the property library's routines, their polymer forms unless
// POLYMERPROP is "No", whose liquid-1 equilibrium is then stated per component.
#include "declarations/equations/equations.h"
#include "models/properties/flash_procedure_sites.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/flash2/props_flash2w.h"
#include "models/properties/flash2/props_flash2w_blocks.h"

using namespace decl;
using M = QZ_PROPS_FLASH2W;

namespace vorta3::flash2w {

namespace {

constexpr int kGroup = 24;

ProcArg m(auto M::*property) { return arg(member(property)); }
ProcArg overComponents(Indices i, auto M::*array) {
  return decl::array({over(i.c, components())}, self<M>().at(array, i.c));
}
// The index must be bound by an enclosing loop or array, because the result addresses one element
// and not the whole array.
template <class A>
auto at(A M::*array, TextIndex c) {
  return self<M>().at(array, c);
}

// The vapour and free-water equilibrium of the water component: y = E K x, with the product on the
// left, or the Murphree form y = yin + E (K x - yin).
Expr waterProductFirst(TextIndex w) {
  // With EFF2 = 1, K2W = 0.03 and X2 = 1 for water, the equation is met at Y = 0.03.
  return ((member(&M::EFF2) * member(&M::K2W)) * at(&M::X2, w)) - at(&M::Y, w);
}
Expr waterMurphree(TextIndex w) {
  // EFF2 = 1 reduces this to y = K x and EFF2 = 0 to y = yin. Between them, YIN = 0.02, K2W =
  // 0.05, X2 = 1 and EFF2 = 0.5 give Y = 0.02 + 0.5 * 0.03 = 0.035.
  return at(&M::Y, w) -
         (at(&M::YIN, w) + (member(&M::EFF2) * ((member(&M::K2W) * at(&M::X2, w)) - at(&M::YIN, w))));
}

}  // namespace

// Has no polymer branch: the assignments turn PROPMODE to "Rigorous" when POLYMERPROP is "Yes",
// which leads to rigorousProperties instead.
void localProperties(Program& p, Indices i) {
  const TextIndex c = i.c;
  const ProcArg T = m(&M::T), P = m(&M::P), DSID = m(&M::DSID), X1 = overComponents(i, &M::X1),
                Y = overComponents(i, &M::Y), K1 = overComponents(i, &M::K1);
  // Tells the routines which liquid is meant; the free water's own routines take no such number.
  const int liquid1 = 1;
  // Addresses a single component's element, so it may be used only inside a loop over c.
  auto element = [&](auto array) { return arg(at(array, c)); };

  // Each EFFTYPE other than "Vaporization" takes the Murphree form, the only one that reads YIN.
  p.when(equals(member(&M::EFFTYPE), "Vaporization"), [&] {
     p.loop(over(c, components()), [&] {
       // One call per component, with the component itself passed as a constant. RESID is by
       // default fixed at 0.0, so the equilibrium holds without an offset.
       p.procedure(call<QZProc_PYKXL>("Loc_Equilibrium1a", kGroup, 357764528,
                                      {element(&M::Y), element(&M::X1), element(&M::EFF1), constant(0.0), T,
                                       P, constant(c), DSID, constant(liquid1), element(&M::RESID)}));
     });
     // The water set has one element or none, so a component list without the water component gets
     // no equation here.
     p.loop(over(c, waterSet()), [&] { p.eq("Loc_Equilibrium2a", kGroup, waterProductFirst(c)); });
   }).otherwise([&] {
    p.loop(over(c, components()), [&] {
      p.procedure(call<QZProc_PYKX_MURPHREEL>(
          "Loc_Equilibrium1b", kGroup, 357763184,
          {element(&M::Y), element(&M::X1), element(&M::EFF1), constant(0.0), element(&M::YIN), T, P,
           constant(c), DSID, constant(liquid1), element(&M::RESID)}));
    });
    p.loop(over(c, waterSet()), [&] { p.eq("Loc_Equilibrium2b", kGroup, waterMurphree(c)); });
  });
  // The fit reads the phase properties and K-values that the statements below compute from DSID,
  // so the fit and those statements depend on each other and are solved together. The argument
  // order must match the routine's.
  p.procedure(call<QZProc_PFLASH2W_PAR>(
      "Loc_flash2w_par", kGroup, 357768224,
      {T, P, X1, Y, m(&M::LF1), m(&M::LF2), K1, m(&M::K2W), m(&M::HL1), m(&M::HL2), m(&M::HV), m(&M::RHOML1),
       m(&M::RHOML2), m(&M::RHOL1), m(&M::RHOL2), m(&M::RHOV), m(&M::MWL1), m(&M::MWV), DSID},
      1));
  p.procedure(call<QZProc_PENTH_MOL_VAPL>("Loc_enth_mol_vap", kGroup, 357768896, {T, P, Y, DSID, m(&M::HV)}));
  // Unlike the vapour enthalpy above, the local vapour density takes no composition of its own,
  // only T, P and DSID.
  p.procedure(call<QZProc_PDENS_MOL_VAPL>("Loc_dens_mol_vap", kGroup, 357769232, {T, P, DSID, m(&M::RHOV)}));
  p.procedure(call<QZProc_PENTH_MOL_LIQL>("Loc_enth_mol_liq1", kGroup, 357764640,
                                          {T, X1, DSID, constant(liquid1), m(&M::HL1)}));
  // The local models give a mass density, which liquid1MolarDensity then turns into RHOL1: 800
  // over an MWL1 of 80 gives 10. The rigorous block uses the same equation the other way round.
  p.procedure(call<QZProc_PDENS_MASS_LIQL>("Loc_dens_mass_liq1", kGroup, 357769456,
                                           {T, DSID, constant(liquid1), m(&M::RHOML1)}));
  p.procedure(call<QZProc_PMOLWEIGHTL>("Loc_molewt_liq1", kGroup, 357769568, {X1, DSID, m(&M::MWL1)}));
  liquid1MolarDensity(p, "Loc_mole_dens_liq1");
  p.procedure(call<QZProc_PENTH_MOL_WATL>("Loc_enth_mol_liq2", kGroup, 357769680, {T, DSID, m(&M::HL2)}));
  p.procedure(
      call<QZProc_PDENS_MASS_WATL>("Loc_dens_mass_liq2", kGroup, 357765536, {T, DSID, m(&M::RHOML2)}));
  // Divides by the global MWW; at its default of 18.01528, an RHOML2 of 900.764 gives RHOL2 = 50.
  waterMolarDensity(p, "Loc_mole_dens_liq2");
  p.procedure(call<QZProc_PMOLWEIGHTL>("Loc_molewt_vap", kGroup, 357769792, {Y, DSID, m(&M::MWV)}));
  p.procedure(call<QZProc_PKVALUESL>("Loc_kvalues1", kGroup, 357769904, {T, P, DSID, constant(liquid1), K1}));
  // No local routine returns K1W, so it is copied from the water element of K1. The rigorous block
  // gets it from its water K-value routine instead.
  p.loop(over(c, waterSet()), [&] { p.eq("Loc_K1W", kGroup, member(&M::K1W) - at(&M::K1, c)); });
  p.procedure(call<QZProc_PKVALUES_WATL>("Loc_kvalues2", kGroup, 357764752, {T, P, DSID, m(&M::K2W)}));
}

void rigorousProperties(Program& p, Indices i) {
  const TextIndex c = i.c;
  const ProcArg T = m(&M::T), P = m(&M::P), X1 = overComponents(i, &M::X1), Y = overComponents(i, &M::Y),
                K1 = overComponents(i, &M::K1), EFF1 = overComponents(i, &M::EFF1),
                RESID = overComponents(i, &M::RESID), K1W = m(&M::K1W), K2W = m(&M::K2W);
  const ProcArg ZMOMC = m(&M::ZMOMC), SMOMC = m(&M::SMOMC),
                SFLOWC = decl::array({over(i.s, member(&M::SEGMENTS).set())}, self<M>().at(&M::SFLOWC, i.s));
  // Built once because both the plain and the polymer branch below choose their equilibrium form
  // by it.
  const Condition vaporization = equals(member(&M::EFFTYPE), "Vaporization");

  // The statements up to the POLYMERPROP test concern the vapour, the free water and molar
  // weights, and are shared by both branches; only liquid 1's routines and the K-values differ.
  p.procedure(call<QZProc_PDENS_MOL_VAP>("Rig_dens_mol_vap", kGroup, 357765648, {T, P, Y, m(&M::RHOV)}));
  // RHOL1 and RHOL2 come from routines in this block, so these two equations serve to give the
  // mass densities RHOML1 and RHOML2.
  liquid1MolarDensity(p, "Rig_mole_dens_liq1");
  waterMolarDensity(p, "Rig_mole_dens_liq2");
  p.procedure(call<QZProc_PMOLWEIGHT>("Rig_MW_liq1", kGroup, 357763408, {X1, m(&M::MWL1)}));
  p.procedure(call<QZProc_PMOLWEIGHT>("Rig_MW_vap", kGroup, 357768560, {Y, m(&M::MWV)}));
  p.procedure(call<QZProc_PENTH_MOL_VAP>("Rig_enth_mol_vap", kGroup, 357767776, {T, P, Y, m(&M::HV)}));
  p.procedure(call<QZProc_PDENS_MOL_WAT>("Rig_dens_mol_liq2", kGroup, 357768784, {T, P, m(&M::RHOL2)}));
  p.procedure(call<QZProc_PENTH_MOL_WAT>("Rig_enth_mol_liq2", kGroup, 357764864, {T, P, m(&M::HL2)}));
  p.when(equals(member(&M::POLYMERPROP), "No"), [&] {
     p.procedure(
         call<QZProc_PDENS_MOL_LIQ>("Rig_dens_mol_liq1", kGroup, 357766992, {T, P, X1, m(&M::RHOL1)}));
     p.procedure(call<QZProc_PENTH_MOL_LIQ>("Rig_enth_mol_liq1", kGroup, 357763744, {T, P, X1, m(&M::HL1)}));
     p.procedure(call<QZProc_PKVALUES>("Rig_kvalues1", kGroup, 357767888, {T, P, X1, Y, K1}));
     p.procedure(call<QZProc_PKVALUES_WAT>("Rig_kvalues2", kGroup, 357764304, {T, P, X1, Y, K1W, K2W}));
     p.when(vaporization, [&] {
        // One call takes the whole arrays and covers all components, where the local block makes
        // one call per component.
        p.procedure(
            call<QZProc_PYKX_WAT>("Rig_Equilibrium1a", kGroup, 357767328, {Y, X1, EFF1, T, P, RESID}));
        p.loop(over(c, waterSet()), [&] { p.eq("Rig_Equilibrium2a", kGroup, waterProductFirst(c)); });
      }).otherwise([&] {
       // YIN is built as an argument only here, as no other routine in this block reads it.
       p.procedure(call<QZProc_PYKX_MURPHREE_WAT>("Rig_Equilibrium1b", kGroup, 357767104,
                                                  {Y, X1, EFF1, overComponents(i, &M::YIN), T, P, RESID}));
       p.loop(over(c, waterSet()), [&] { p.eq("Rig_Equilibrium2b", kGroup, waterMurphree(c)); });
     });
   }).otherwise([&] {
    // The polymer routines need ZMOMC, SFLOWC and SMOMC besides X1, and must fill the same RHOL1,
    // HL1, K1, K1W and K2W as the plain branch.
    p.procedure(call<QZProc_PDENS_MOL_LIQP>("QZ_Eqn32", kGroup, 357768000,
                                            {T, P, X1, ZMOMC, SFLOWC, SMOMC, m(&M::RHOL1)}));
    p.procedure(call<QZProc_PENTH_MOL_LIQP>("QZ_Eqn33", kGroup, 357764416,
                                            {T, P, X1, ZMOMC, SFLOWC, SMOMC, m(&M::HL1)}));
    p.procedure(
        call<QZProc_PKVALUESP_MOL>("QZ_Eqn34", kGroup, 357767216, {T, P, X1, ZMOMC, SFLOWC, SMOMC, Y, K1}));
    p.procedure(call<QZProc_PKVALUESP_WAT>("QZ_Eqn35", kGroup, 357768672,
                                           {T, P, X1, ZMOMC, SFLOWC, SMOMC, Y, K1W, K2W}));
    // Liquid 1's equilibrium per component with the K-values of QZ_Eqn34, the water's with K2W.
    p.when(vaporization, [&] {
       p.loop(over(c, components()), [&] {
         // RESID takes no part here, unlike in the plain branch. EFF1 = 1, K1 = 2 and X1 = 0.3
         // give Y = 0.6. The loop includes water, whose Y is thus tied to liquid 1 here and to the
         // free water by the next loop.
         p.eq("QZ_Eqn36", kGroup, at(&M::Y, c) - ((at(&M::EFF1, c) * at(&M::K1, c)) * at(&M::X1, c)));
       });
       p.loop(over(c, waterSet()), [&] {
         // The same relation as waterProductFirst with the terms swapped, so using that helper
         // here would flip the residual's sign.
         p.eq("QZ_Eqn37", kGroup, at(&M::Y, c) - ((member(&M::EFF2) * member(&M::K2W)) * at(&M::X2, c)));
       });
     }).otherwise([&] {
      p.loop(over(c, components()), [&] {
        // With YIN = 0.1, EFF1 = 0.8, K1 = 2 and X1 = 0.3, Y = 0.1 + 0.8 * (0.6 - 0.1) = 0.5.
        p.eq("QZ_Eqn38", kGroup,
             at(&M::Y, c) -
                 (at(&M::YIN, c) + (at(&M::EFF1, c) * ((at(&M::K1, c) * at(&M::X1, c)) - at(&M::YIN, c)))));
      });
      // Puts Y first like the loop above, so the shared helper fits here without a change of sign.
      p.loop(over(c, waterSet()), [&] { p.eq("QZ_Eqn39", kGroup, waterMurphree(c)); });
    });
  });
}

}  // namespace vorta3::flash2w
