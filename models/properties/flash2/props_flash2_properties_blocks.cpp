// The two-phase flash's property blocks under an equation basis. Local: a fit of local models to the
// flash's state hands back DSID, which every local routine reads; the equilibrium relation is one call
// per component. Rigorous: the property library's routines (their polymer forms unless POLYMERPROP is
// "No"); the polymer Murphree relation is stated per component with the K-values the library gives.
// The liquid's molar density follows from its mass density in both.
#include "declarations/equations/equations.h"
#include "models/properties/flash_procedure_sites.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/flash2/props_flash2.h"
#include "models/properties/flash2/props_flash2_blocks.h"
#include "models/properties/flash2/two_phase_flash_procedure_sites.h"

using namespace decl;
using M = QZ_PROPS_FLASH2;

namespace vorta3::flash2 {

namespace {

constexpr int kGroup = 20;

// The parameter type accepts only pointers to members of this flash, so a member of an unrelated
// class is rejected at compile time.
ProcArg m(auto M::*property) { return arg(member(property)); }
ProcArg overComponents(Indices i, auto M::*array) {
  return decl::array({over(i.c, components())}, self<M>().at(array, i.c));
}

}  // namespace

// The local routines and the fit depend on each other. The fit takes K, HL, HV, RHOML, RHOV, MWL
// and MWV, and each of these is given by a routine below that reads the fit's DSID, so they have
// to be solved together. There is no polymer form here: the assignments set PROPMODE to "Rigorous"
// when POLYMERPROP is "Yes", and this block is taken only for other modes.
void localProperties(Program& p, Indices i) {
  const ProcArg T = m(&M::T), P = m(&M::P), DSID = m(&M::DSID), X = overComponents(i, &M::X),
                Y = overComponents(i, &M::Y);
  const int liquid = 1;  // the flash's only liquid
  // One component's element, not the whole array, so it has a meaning only inside a loop over i.c.
  auto element = [&](auto array) { return arg(self<M>().at(array, i.c)); };
  // The two damping cases share one argument list and differ only in the flag and the site
  // identifier.
  auto fit = [&](int damping, int32_t id) {
    p.procedure(
        call<QZProc_PFLASH2_PAR>("Loc_flash2_par", kGroup, id,
                                 {T, P, X, Y, m(&M::LF), overComponents(i, &M::K), m(&M::HL), m(&M::HV),
                                  m(&M::RHOML), m(&M::RHOV), m(&M::MWL), m(&M::MWV), constant(damping), DSID},
                                 1));
  };

  p.when(equals(member(&M::PROPDAMPING), "Off"), [&] { fit(0, 355509616); }).otherwise([&] {
    fit(1, 355516896);
  });
  p.when(equals(member(&M::EFFTYPE), "Vaporization"), [&] {
     // Y, X, EFF and RESID go in as single elements, so constant(i.c) has to tell the routine
     // which component they belong to. Three components give three calls.
     p.loop(over(i.c, components()), [&] {
       p.procedure(call<QZProc_PYKXL>("Loc_Equilibrium1a", kGroup, 355520928,
                                      {element(&M::Y), element(&M::X), element(&M::EFF), constant(0.0), T, P,
                                       constant(i.c), DSID, constant(liquid), element(&M::RESID)}));
     });
   }).otherwise([&] {
    p.loop(over(i.c, components()), [&] {
      p.procedure(call<QZProc_PYKX_MURPHREEL>(
          "Loc_Equilibrium1b", kGroup, 355520368,
          {element(&M::Y), element(&M::X), element(&M::EFF), constant(0.0), element(&M::YIN), T, P,
           constant(i.c), DSID, constant(liquid), element(&M::RESID)}));
    });
  });
  p.procedure(call<QZProc_PENTH_MOL_VAPL>("Loc_enth_mol_vap", kGroup, 355521600, {T, P, Y, DSID, m(&M::HV)}));
  // This call takes no composition, so Y can affect RHOV only through DSID. The liquid density
  // below likewise takes neither X nor P.
  p.procedure(call<QZProc_PDENS_MOL_VAPL>("Loc_dens_mol_vap", kGroup, 355522832, {T, P, DSID, m(&M::RHOV)}));
  p.procedure(call<QZProc_PENTH_MOL_LIQL>("Loc_enth_mol_liq", kGroup, 355521040,
                                          {T, X, DSID, constant(liquid), m(&M::HL)}));
  p.procedure(call<QZProc_PDENS_MASS_LIQL>("Loc_dens_mass_liq", kGroup, 355522608,
                                           {T, DSID, constant(liquid), m(&M::RHOML)}));
  p.procedure(call<QZProc_PMOLWEIGHTL>("Loc_MW_liq1", kGroup, 355517792, {X, DSID, m(&M::MWL)}));
  // The routine above gives RHOML, so here the equation yields RHOL: 1000 over an MWL of 50 gives
  // 20.
  liquidMolarDensity(p, "Loc_mole_dens_liq");
  p.procedure(call<QZProc_PMOLWEIGHTL>("Loc_MW_vap", kGroup, 355516672, {Y, DSID, m(&M::MWV)}));
  // The equilibrium calls above do not take K; it is computed here for the whole component list
  // because the fit reads it.
  p.procedure(call<QZProc_PKVALUESL>("Loc_kvalues1", kGroup, 355521152,
                                     {T, P, DSID, constant(liquid), overComponents(i, &M::K)}));
}

// The routines take the state directly, with no DSID between them. The vapour properties and both
// molar weights are common to all cases; liquid enthalpy, liquid density and equilibrium depend on
// POLYMERPROP.
void rigorousProperties(Program& p, Indices i) {
  const ProcArg T = m(&M::T), P = m(&M::P), X = overComponents(i, &M::X), Y = overComponents(i, &M::Y),
                EFF = overComponents(i, &M::EFF), RESID = overComponents(i, &M::RESID);
  const ProcArg ZMOMC = m(&M::ZMOMC), SMOMC = m(&M::SMOMC), VALIDPHASES = m(&M::VALIDPHASES),
                SFLOWC = decl::array({over(i.s, member(&M::SEGMENTS).set())}, self<M>().at(&M::SFLOWC, i.s));
  const Condition vaporization = equals(member(&M::EFFTYPE), "Vaporization");

  p.procedure(call<QZProc_PENTH_MOL_VAP>("Rig_enth_mol_vap", kGroup, 355510512, {T, P, Y, m(&M::HV)}));
  p.procedure(call<QZProc_PDENS_MOL_VAP>("Rig_dens_mol_vap", kGroup, 355514096, {T, P, Y, m(&M::RHOV)}));
  // Both branches below take RHOL from a density routine, so this equation yields RHOML, the
  // reverse of its use in localProperties.
  liquidMolarDensity(p, "Rig_mole_dens_liq");
  p.procedure(call<QZProc_PMOLWEIGHT>("Rig_MW_liq", kGroup, 355512304, {X, m(&M::MWL)}));
  p.procedure(call<QZProc_PMOLWEIGHT>("Rig_MW_vap", kGroup, 355513648, {Y, m(&M::MWV)}));
  p.when(equals(member(&M::POLYMERPROP), "No"), [&] {
     p.procedure(call<QZProc_PENTH_MOL_LIQ>("Rig_enth_mol_liq", kGroup, 355513312, {T, P, X, m(&M::HL)}));
     p.procedure(call<QZProc_PDENS_MOL_LIQ>("Rig_dens_mol_liq", kGroup, 355513760, {T, P, X, m(&M::RHOL)}));
     // One call covers all components through whole arrays, unlike the call per component in
     // localProperties.
     p.when(vaporization, [&] {
        p.procedure(call<QZProc_PYKX>("Rig_Equilibrium1a", kGroup, 355514208,
                                      {Y, X, EFF, constant(0.0), T, P, VALIDPHASES, RESID}));
      }).otherwise([&] {
       p.procedure(call<QZProc_PYKX_MURPHREE>(
           "Rig_Equilibrium1b", kGroup, 355515440,
           {Y, X, EFF, constant(0.0), overComponents(i, &M::YIN), T, P, VALIDPHASES, RESID}));
     });
   }).otherwise([&] {
    p.procedure(call<QZProc_PENTH_MOL_LIQP>("QZ_Eqn20", kGroup, 355514320,
                                            {T, P, X, ZMOMC, SFLOWC, SMOMC, m(&M::HL)}));
    p.procedure(call<QZProc_PDENS_MOL_LIQP>("QZ_Eqn21", kGroup, 355514656,
                                            {T, P, X, ZMOMC, SFLOWC, SMOMC, m(&M::RHOL)}));
    // K is declared before the efficiency test, so both cases have it, but only the Murphree
    // equation below uses it; the vaporization routine does not take it.
    p.procedure(call<QZProc_PKVALUESP_MOL>("QZ_Eqn22", kGroup, 355514768,
                                           {T, P, X, ZMOMC, SFLOWC, SMOMC, Y, overComponents(i, &M::K)}));
    p.when(vaporization, [&] {
       p.procedure(
           call<QZProc_PYKXP>("Rig_Equilibrium1a", kGroup, 355508720,
                              {Y, X, EFF, constant(0.0), T, P, ZMOMC, SFLOWC, SMOMC, VALIDPHASES, RESID}));
     }).otherwise([&] {
      // The Murphree relation with the K-values of QZ_Eqn22: y = yin + E (K x - yin).
      auto at = [&](auto array) { return self<M>().at(array, i.c); };
      p.loop(over(i.c, components()), [&] {
        // With YIN 0.2, EFF 0.5, K 2 and X 0.3, K x is 0.6 and Y is 0.2 + 0.5 * 0.4 = 0.4. At the
        // assigned EFF of 1, YIN cancels and Y is K x, here 0.6; at 0, Y stays at YIN.
        p.eq("Rig_Equilibrium1b", kGroup,
             at(&M::Y) - (at(&M::YIN) + (at(&M::EFF) * ((at(&M::K) * at(&M::X)) - at(&M::YIN)))));
      });
    });
  });
}

}  // namespace vorta3::flash2
