// The two-phase flash under a procedure basis: one flash routine of the property library for the
// basis (its polymer form unless POLYMERPROP is "No"), with the enthalpy balance beside it where the
// routine is not given the enthalpy, then the densities, K-values and molar weights from property
// routines.
#include "declarations/equations/equations.h"
#include "models/properties/flash_procedure_sites.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/flash2/props_flash2.h"
#include "models/properties/flash2/props_flash2_blocks.h"
#include "models/properties/flash2/two_phase_flash_procedure_sites.h"

using namespace decl;
using M = QZ_PROPS_FLASH2;

namespace vorta3::flash2 {

// Picks one flash call by FLASHBASIS, then declares the density, K-value and molar weight calls
// that follow it whatever the basis. EquationProgram has already stated VF + LF = 1 and the
// phase-factor conditions, so no call here takes LF: it follows from VF.
void procedureFlash(Program& p, Indices i) {
  constexpr int group = 20;
  auto m = [](auto property) { return arg(member(property)); };
  const ProcArg T = m(&M::T), P = m(&M::P), H = m(&M::H), VF = m(&M::VF), HV = m(&M::HV), HL = m(&M::HL);
  const ProcArg Z = array({over(i.c, components())}, self<M>().at(&M::Z, i.c));
  const ProcArg Y = array({over(i.c, components())}, self<M>().at(&M::Y, i.c));
  const ProcArg X = array({over(i.c, components())}, self<M>().at(&M::X, i.c));
  const ProcArg K = array({over(i.c, components())}, self<M>().at(&M::K, i.c));
  // SFLOWC runs over the SEGMENTS set with i.s, not over the components with i.c. Only the polymer
  // calls take it.
  const ProcArg SFLOWC = array({over(i.s, member(&M::SEGMENTS).set())}, self<M>().at(&M::SFLOWC, i.s));
  const ProcArg ZMOMC = m(&M::ZMOMC), SMOMC = m(&M::SMOMC);
  // One condition serves the flash and the calls after it, so a polymer flash is not paired with
  // the ordinary density or K-values.
  const Condition plain = equals(member(&M::POLYMERPROP), "No");

  // H is an argument of both routines in this branch, so they relate it to the phases themselves.
  // An enthalpyBalance beside them would state that relation a second time.
  p.when(equals(member(&M::FLASHBASIS), "ProcedurePH"),
         [&] {
           p.when(plain, [&] {
              p.procedure(
                  call<QZProc_PFLASHPH>("Proc_flashPH", group, 355517008, {P, H, Z, T, VF, Y, X, HV, HL}));
            }).otherwise([&] {
             p.procedure(call<QZProc_PFLASHPHP>("Proc_flashPHPol", group, 355522720,
                                                {P, H, Z, ZMOMC, SFLOWC, SMOMC, T, VF, Y, X, HV, HL}));
           });
         })
      .elseIf(equals(member(&M::FLASHBASIS), "ProcedurePV"),
              [&] {
                // Neither routine in this branch takes H, so this balance is what ties it to the
                // phases. With VF 0.25, LF 0.75, HV 40 and HL 8, H is 10 + 6 = 16.
                enthalpyBalance(p);
                p.when(plain, [&] {
                   p.procedure(
                       call<QZProc_PFLASHPV>("Proc_flashPV", group, 355522160, {P, VF, Z, T, Y, X, HV, HL}));
                 }).otherwise([&] {
                  p.procedure(call<QZProc_PFLASHPVP>("Proc_flashPVOL", group, 355522048,
                                                     {P, VF, Z, ZMOMC, SFLOWC, SMOMC, T, Y, X, HV, HL}));
                });
              })
      .elseIf(equals(member(&M::FLASHBASIS), "ProcedureTV"),
              [&] {
                enthalpyBalance(p);
                p.when(plain, [&] {
                   p.procedure(
                       call<QZProc_PFLASHTV>("Proc_flashTV", group, 355516336, {T, VF, Z, P, Y, X, HV, HL}));
                 }).otherwise([&] {
                  p.procedure(call<QZProc_PFLASHTVP>("Proc_flashTVOL", group, 355516448,
                                                     {T, VF, Z, ZMOMC, SFLOWC, SMOMC, P, Y, X, HV, HL}));
                });
              })
      .elseIf(equals(member(&M::FLASHBASIS), "Procedure"), [&] {
        // T and P lead the arguments here and VF moves behind the compositions. The order differs
        // from basis to basis, so a list copied from another branch would bind the wrong
        // variables.
        enthalpyBalance(p);
        p.when(plain, [&] {
           p.procedure(call<QZProc_PFLASH>("Proc_flash", group, 355517904, {T, P, Z, Y, X, VF, HV, HL}));
         }).otherwise([&] {
          p.procedure(call<QZProc_PFLASHP_MOL>("Proc_flashPol", group, 355516560,
                                               {T, P, Z, ZMOMC, SFLOWC, SMOMC, Y, X, VF, HV, HL}));
        });
      });
  p.when(plain, [&] {
     p.procedure(call<QZProc_PDENS_MOL_LIQ>("Proc_dens_mol_liq", group, 355520704, {T, P, X, m(&M::RHOL)}));
     p.procedure(call<QZProc_PKVALUES>("Proc_kvalues", group, 355518016, {T, P, X, Y, K}));
   }).otherwise([&] {
    // The three polymer arguments go in straight after X; in the K-value call below, Y therefore
    // comes after them and not next to X.
    p.procedure(call<QZProc_PDENS_MOL_LIQP>("Proc_dens_mol_liqPol", group, 355518464,
                                            {T, P, X, ZMOMC, SFLOWC, SMOMC, m(&M::RHOL)}));
    p.procedure(call<QZProc_PKVALUESP_MOL>("Proc_kvaluesPol", group, 355521376,
                                           {T, P, X, ZMOMC, SFLOWC, SMOMC, Y, K}));
  });
  // The vapour density has the same call for both settings of POLYMERPROP, so it stands outside
  // the condition.
  p.procedure(call<QZProc_PDENS_MOL_VAP>("Proc_dens_mol_vap", group, 355516784, {T, P, Y, m(&M::RHOV)}));
  // RHOL already comes from a density routine, so this equation yields RHOML. With RHOL 20 and MWL
  // 50, RHOML is 1000 and both scaled sides are 1.
  liquidMolarDensity(p, "Proc_mole_dens_liq");
  p.procedure(call<QZProc_PMOLWEIGHT>("Proc_MW_liq", group, 355517344, {X, m(&M::MWL)}));
  p.procedure(call<QZProc_PMOLWEIGHT>("Proc_MW_vap", group, 355521488, {Y, m(&M::MWV)}));
}

}  // namespace vorta3::flash2
