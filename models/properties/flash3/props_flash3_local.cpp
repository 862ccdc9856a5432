// The three-phase flash's local property models: the fit, always (its data set DSID is read by every
// local routine, its locks by the equilibrium relations), the two liquids' equilibrium relations per
// component, liquid 1 then liquid 2, each given the component's name and the liquid's number, then the
// phases' enthalpies, densities, molar weights and K-values.
#include "declarations/equations/equations.h"
#include "models/properties/flash_procedure_sites.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/flash3/props_flash3.h"
#include "models/properties/flash3/props_flash3_blocks.h"

using namespace decl;
using M = QZ_PROPS_FLASH3;

namespace vorta3::flash3 {

// States equilibrium and phase properties through routines that take the fitted data set DSID. The
// fit comes first, and its argument list also holds the K-values, enthalpies and densities that
// the later calls carry, so the statements are coupled through shared variables. Equilibrium is
// stated component by component in a loop, while the property calls take whole composition arrays
// or none. Where a routine must know the liquid, the constant 1 or 2 says so and has to match the
// X, LOCK or result passed beside it.
void local(Program& p, const Indices& i) {
  auto m = [](auto property) -> Expr { return member(property); };
  auto a = [](auto property) { return arg(member(property)); };
  auto at = [&](auto array) { return arg(self<M>().at(array, i.c)); };
  auto each = [&](auto array) { return decl::array({over(i.c, components())}, self<M>().at(array, i.c)); };
  // The argument name is the loop index itself, so like the at(...) arguments it has a meaning
  // only inside a loop over i.c.
  const ProcArg T = a(&M::T), P = a(&M::P), DSID = a(&M::DSID), name = constant(i.c);
  const ProcArg LOCK1 = a(&M::LOCK1), LOCK2 = a(&M::LOCK2);
  auto densityLink = [&](const char* label, auto RHOML, auto MWL, auto RHOL) {
    // Zero when RHOL = RHOML / MWL. The 0.05 stands on both terms, so it scales the residual
    // without moving the solution: RHOML 1000 and MWL 20 give 2.5, which RHOL 50 matches. MWL must
    // not be zero.
    p.eq(label, kGroup, ((0.05 * m(RHOML)) / m(MWL)) - (0.05 * m(RHOL)));
  };

  // Any PROPDAMPING other than "Off" passes damping flag 1; the two calls differ only in that flag
  // and their identifier.
  p.when(equals(member(&M::PROPDAMPING), "Off"), [&] { fit(p, i, 0, 357723312); }).otherwise([&] {
    fit(p, i, 1, 357723872);
  });
  p.when(equals(member(&M::EFFTYPE), "Vaporization"), [&] {
     p.loop(over(i.c, components()), [&] {
       p.procedure(call<QZProc_PYKXL>(
           "Loc_Equilibrium1a", kGroup, 357726224,
           {at(&M::Y), at(&M::X1), at(&M::EFF1), LOCK1, T, P, name, DSID, constant(1), at(&M::RESID)}));
       p.procedure(call<QZProc_PYKXL>(
           "Loc_Equilibrium2a", kGroup, 357725104,
           {at(&M::Y), at(&M::X2), at(&M::EFF2), LOCK2, T, P, name, DSID, constant(2), at(&M::RESID)}));
     });
   }).otherwise([&] {
    p.loop(over(i.c, components()), [&] {
      // Reached for every EFFTYPE but "Vaporization"; this form also needs YIN, placed between the
      // lock and T.
      p.procedure(call<QZProc_PYKX_MURPHREEL>("Loc_Equilibrium1b", kGroup, 357722192,
                                              {at(&M::Y), at(&M::X1), at(&M::EFF1), LOCK1, at(&M::YIN), T, P,
                                               name, DSID, constant(1), at(&M::RESID)}));
      p.procedure(call<QZProc_PYKX_MURPHREEL>("Loc_Equilibrium2b", kGroup, 357728688,
                                              {at(&M::Y), at(&M::X2), at(&M::EFF2), LOCK2, at(&M::YIN), T, P,
                                               name, DSID, constant(2), at(&M::RESID)}));
    });
  });
  p.procedure(call<QZProc_PENTH_MOL_VAPL>("Loc_enth_mol_vap", kGroup, 357733168,
                                          {T, P, each(&M::Y), DSID, a(&M::HV)}));
  p.procedure(call<QZProc_PDENS_MOL_VAPL>("Loc_dens_mol_vap", kGroup, 357732496, {T, P, DSID, a(&M::RHOV)}));
  p.procedure(call<QZProc_PENTH_MOL_LIQL>("Loc_enth_mol_liq1", kGroup, 357731264,
                                          {T, each(&M::X1), DSID, constant(1), a(&M::HL1)}));
  // Takes neither pressure nor composition and works on a mass basis, so the molar density has to
  // come from MWL1 through the link below.
  p.procedure(call<QZProc_PDENS_MASS_LIQL>("Loc_dens_mass_liq1", kGroup, 357729920,
                                           {T, DSID, constant(1), a(&M::RHOML1)}));
  p.procedure(call<QZProc_PMOLWEIGHTL>("Loc_MW_liq1", kGroup, 357728464, {each(&M::X1), DSID, a(&M::MWL1)}));
  densityLink("Loc_mole_dens_liq1", &M::RHOML1, &M::MWL1, &M::RHOL1);
  p.procedure(call<QZProc_PENTH_MOL_LIQL>("Loc_enth_mol_liq2", kGroup, 357730592,
                                          {T, each(&M::X2), DSID, constant(2), a(&M::HL2)}));
  p.procedure(call<QZProc_PDENS_MASS_LIQL>("Loc_dens_mass_liq2", kGroup, 357732608,
                                           {T, DSID, constant(2), a(&M::RHOML2)}));
  p.procedure(call<QZProc_PMOLWEIGHTL>("Loc_MW_liq2", kGroup, 357730032, {each(&M::X2), DSID, a(&M::MWL2)}));
  densityLink("Loc_mole_dens_liq2", &M::RHOML2, &M::MWL2, &M::RHOL2);
  p.procedure(call<QZProc_PMOLWEIGHTL>("Loc_MW_vap", kGroup, 357733280, {each(&M::Y), DSID, a(&M::MWV)}));
  // No composition is passed, unlike the library's K-value routine, which takes X and Y.
  p.procedure(
      call<QZProc_PKVALUESL>("Loc_kvalues1", kGroup, 357730144, {T, P, DSID, constant(1), each(&M::K1)}));
  p.procedure(
      call<QZProc_PKVALUESL>("Loc_kvalues2", kGroup, 357731376, {T, P, DSID, constant(2), each(&M::K2)}));
}

}  // namespace vorta3::flash3
