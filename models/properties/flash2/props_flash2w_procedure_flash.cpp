// The free-water flash under a procedure basis: one three-phase flash routine of the property library
// for the basis, with the free water as its second liquid (its polymer form unless POLYMERPROP is
// "No"), the enthalpy balance beside it where the routine is not given the enthalpy, then the phases'
// densities, molar weights and K-values from property routines.
#include "declarations/equations/equations.h"
#include "models/properties/flash_procedure_sites.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/flash2/props_flash2w.h"
#include "models/properties/flash2/props_flash2w_blocks.h"

using namespace decl;
using M = QZ_PROPS_FLASH2W;

namespace vorta3::flash2w {

// Runs only for a FLASHBASIS other than "Equation" and "SmoothEquation", after the exact phase
// conditions are stated. The chain below adds at most one flash call; the density, molar weight
// and K-value statements after it hold for each basis.
void procedureFlash(Program& p, Indices i) {
  // The shared balance and density helpers write this same 24 as a literal, so changing it here
  // alone would split the block between two groups.
  constexpr int group = 24;
  auto m = [](auto property) { return arg(member(property)); };
  // Hands a whole component array to a routine as one argument, in the order of the component
  // list.
  auto overComponents = [&](auto array) {
    return decl::array({over(i.c, components())}, self<M>().at(array, i.c));
  };
  // Arguments are matched by position, so the lists below must keep their order. LF1 is in none of
  // them: Phase_fractions supplies it, so VF = 0.3 and LF2 = 0.2 leave LF1 = 0.5.
  const ProcArg T = m(&M::T), P = m(&M::P), H = m(&M::H), VF = m(&M::VF), LF2 = m(&M::LF2), HV = m(&M::HV),
                HL1 = m(&M::HL1), HL2 = m(&M::HL2), RIGOR = m(&M::RIGOR);
  const ProcArg Z = overComponents(&M::Z), Y = overComponents(&M::Y), X1 = overComponents(&M::X1),
                X2 = overComponents(&M::X2), K1 = overComponents(&M::K1);
  const ProcArg ZMOMC = m(&M::ZMOMC), SMOMC = m(&M::SMOMC),
                SFLOWC = decl::array({over(i.s, member(&M::SEGMENTS).set())}, self<M>().at(&M::SFLOWC, i.s));
  // A test for "No" and not for "Yes": each other value of POLYMERPROP takes the polymer routines,
  // both here and in the K-value block at the end.
  const Condition plain = equals(member(&M::POLYMERPROP), "No");

  p.when(equals(member(&M::FLASHBASIS), "ProcedurePH"),
         [&] {
           // H is an argument of both routines, so enthalpyBalance is left out; it would state the
           // enthalpy a second time.
           p.when(plain, [&] {
              p.procedure(call<QZProc_PFLASH3PH>("Proc_flashPH", group, 357763296,
                                                 {P, H, Z, RIGOR, T, VF, Y, X1, X2, LF2, HV, HL1, HL2}));
            }).otherwise([&] {
             // The polymer form takes ZMOMC, SFLOWC and SMOMC where the plain one takes RIGOR, so
             // RIGOR has no effect on it.
             p.procedure(call<QZProc_PFLASH3PHP>(
                 "Proc_flashPHPol", group, 357764976,
                 {P, H, Z, ZMOMC, SFLOWC, SMOMC, T, VF, Y, X1, X2, LF2, HV, HL1, HL2}));
           });
         })
      .elseIf(equals(member(&M::FLASHBASIS), "ProcedurePV"),
              [&] {
                // The routine yields phase enthalpies but never sees H, so the balance ties H to
                // them: VF 0.5 at HV 10, LF1 0.3 at HL1 2 and LF2 0.2 at HL2 1 give H = 5.8.
                enthalpyBalance(p);
                p.when(plain, [&] {
                   p.procedure(call<QZProc_PFLASH3PV>("Proc_flashPV", group, 357765088,
                                                      {P, VF, Z, RIGOR, T, Y, X1, X2, LF2, HV, HL1, HL2}));
                 }).otherwise([&] {
                  p.procedure(call<QZProc_PFLASH3PVP>(
                      "Proc_flashPVPol", group, 357766432,
                      {P, VF, Z, ZMOMC, SFLOWC, SMOMC, T, Y, X1, X2, LF2, HV, HL1, HL2}));
                });
              })
      .elseIf(equals(member(&M::FLASHBASIS), "ProcedureTV"),
              [&] {
                enthalpyBalance(p);
                p.when(plain, [&] {
                   // T and VF lead the list here, and P moves to the place that T has in the PV
                   // call.
                   p.procedure(call<QZProc_PFLASH3TV>("Proc_flashTV", group, 357766096,
                                                      {T, VF, Z, RIGOR, P, Y, X1, X2, LF2, HV, HL1, HL2}));
                 }).otherwise([&] {
                  p.procedure(call<QZProc_PFLASH3TVP>(
                      "Proc_flashTVPol", group, 357766208,
                      {T, VF, Z, ZMOMC, SFLOWC, SMOMC, P, Y, X1, X2, LF2, HV, HL1, HL2}));
                });
              })
      .elseIf(equals(member(&M::FLASHBASIS), "Procedure"), [&] {
        enthalpyBalance(p);
        p.when(plain, [&] {
           // With T and P leading, VF moves behind the compositions, next to LF2.
           p.procedure(call<QZProc_PFLASH3>("Proc_flash", group, 357766656,
                                            {T, P, Z, RIGOR, Y, X1, X2, VF, LF2, HV, HL1, HL2}));
         }).otherwise([&] {
          p.procedure(
              call<QZProc_PFLASH3P_MOL>("Proc_flashPol", group, 357772144,
                                        {T, P, Z, ZMOMC, SFLOWC, SMOMC, Y, X1, X2, VF, LF2, HV, HL1, HL2}));
        });
      });
  p.procedure(call<QZProc_PDENS_MOL_VAP>("Proc_dens_mol_vap", group, 357776736, {T, P, Y, m(&M::RHOV)}));
  // The water routine takes no composition, since the second liquid is water alone.
  p.procedure(call<QZProc_PDENS_MOL_WAT>("Proc_dens_mol_liq2", group, 357774944, {T, P, m(&M::RHOL2)}));
  // RHOL1 comes from a routine below, so this equation gives the mass density: RHOL1 = 10 and MWL1
  // = 80 need RHOML1 = 800.
  liquid1MolarDensity(p, "Proc_mole_dens_liq1");
  waterMolarDensity(p, "Proc_mole_dens_liq2");
  // Only liquid 1 and the vapour need a molar weight routine; the free water's MWL2 is set equal
  // to MWW by QZ_Eqn3.
  p.procedure(call<QZProc_PMOLWEIGHT>("Proc_MW_liq1", group, 357776848, {X1, m(&M::MWL1)}));
  p.procedure(call<QZProc_PMOLWEIGHT>("Proc_MW_vap", group, 357771024, {Y, m(&M::MWV)}));
  p.when(plain, [&] {
     p.procedure(
         call<QZProc_PDENS_MOL_LIQ>("Proc_dens_mol_liq1", group, 357770912, {T, P, X1, m(&M::RHOL1)}));
     p.procedure(call<QZProc_PKVALUES>("Proc_kvalues1", group, 357771920, {T, P, X1, Y, K1}));
     // Gives the water component's K-values against each liquid as two scalars, apart from the K1
     // array over all components.
     p.procedure(
         call<QZProc_PKVALUES_WAT>("Proc_kvalues2", group, 357773376, {T, P, X1, Y, m(&M::K1W), m(&M::K2W)}));
   }).otherwise([&] {
    // These three calls replace the plain ones one for one and fill the same variables, so each
    // branch must keep covering RHOL1, K1, K1W and K2W.
    p.procedure(call<QZProc_PDENS_MOL_LIQP>("QZ_Eqn82", group, 357770352,
                                            {T, P, X1, ZMOMC, SFLOWC, SMOMC, m(&M::RHOL1)}));
    p.procedure(
        call<QZProc_PKVALUESP_MOL>("QZ_Eqn83", group, 357771808, {T, P, X1, ZMOMC, SFLOWC, SMOMC, Y, K1}));
    p.procedure(call<QZProc_PKVALUESP_WAT>("QZ_Eqn84", group, 357775952,
                                           {T, P, X1, ZMOMC, SFLOWC, SMOMC, Y, m(&M::K1W), m(&M::K2W)}));
  });
}

}  // namespace vorta3::flash2w
