// The three-phase flash under a procedure basis: the phase-existence conditions through the
// phase-factor routine, one flash routine of the property library for the basis (its polymer form
// unless POLYMERPROP is "No"), with the enthalpy balance beside it where the routine is not given the
// enthalpy, then the liquids' densities and K-values, the vapour's density, the density links and the
// molar weights.
#include <type_traits>

#include "declarations/equations/equations.h"
#include "models/properties/flash_procedure_sites.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/flash3/props_flash3.h"
#include "models/properties/flash3/props_flash3_blocks.h"

using namespace decl;
using M = QZ_PROPS_FLASH3;

namespace vorta3::flash3 {

// States a flash in which one library routine finds the split, the compositions and the phase
// enthalpies together, so no component balance or equilibrium relation is written out. FLASHBASIS
// decides which two of T, P, H and VF go in, and the remaining ones come back as outputs or
// through the enthalpy balance. LF1 is in no output list: it follows from the phase-fraction sum
// stated for every basis, so VF 0.5 and LF2 0.2 leave LF1 0.3. Densities, K-values and molar
// weights are then stated from the resulting compositions.
void procedureBasis(Program& p, const Indices& i) {
  auto m = [](auto property) -> Expr { return member(property); };
  auto a = [](auto property) { return arg(member(property)); };
  auto each = [&](auto array) { return decl::array({over(i.c, components())}, self<M>().at(array, i.c)); };
  const ProcArg T = a(&M::T), P = a(&M::P), H = a(&M::H), VF = a(&M::VF), LF2 = a(&M::LF2);
  const ProcArg HV = a(&M::HV), HL1 = a(&M::HL1), HL2 = a(&M::HL2);
  const ProcArg Z = each(&M::Z), Y = each(&M::Y), X1 = each(&M::X1), X2 = each(&M::X2);
  const ProcArg RIGOR = a(&M::RIGOR), LIQIDMETHOD = a(&M::LIQIDMETHOD), KEYCOMPSA = keyComponentNames(i);
  const ProcArg ZMOMC = a(&M::ZMOMC), SMOMC = a(&M::SMOMC);
  // Runs over the segment set with i.s, not over the components as the compositions do.
  const ProcArg SFLOWC = decl::array({over(i.s, member(&M::SEGMENTS).set())}, self<M>().at(&M::SFLOWC, i.s));
  const Condition ordinary = equals(member(&M::POLYMERPROP), "No");
  // Ties H to the phase enthalpies weighted by their fractions. It is needed only where H is not
  // an input of the flash routine; VF 0.5, LF1 0.3 and LF2 0.2 with enthalpies 10, 2 and 1 give H
  // 5.8.
  auto enthalpyBalance = [&] {
    p.eq("Enth_constraint", kGroup,
         m(&M::H) - (((m(&M::VF) * m(&M::HV)) + (m(&M::LF1) * m(&M::HL1))) + (m(&M::LF2) * m(&M::HL2))));
  };
  auto densityLink = [&](const char* name, auto RHOML, auto MWL, auto RHOL) {
    // Here RHOL and MWL have routines of their own, so this link is what determines RHOML: RHOL 50
    // and MWL 20 give 1000.
    p.eq(name, kGroup, ((0.05 * m(RHOML)) / m(MWL)) - (0.05 * m(RHOL)));
  };
  // The flash of a basis: the key-component class with RIGOR, LIQIDMETHOD and KEYCOMPSA as inputs 4 to
  // 6, or the polymer class with ZMOMC, SFLOWC and SMOMC; the outputs are the same.
  auto flash = [&](auto keyComponents, const char* keyName, int32_t keyId, auto polymer,
                   const char* polymerName, int32_t polymerId, ProcArg in1, ProcArg in2,
                   const std::vector<ProcArg>& outputs) {
    // Arguments are matched by position: two specifications, the feed, three class-specific
    // inputs, then the outputs appended below. A change in either list must keep to the order of
    // its procedure class.
    std::vector<ProcArg> byKey = {in1, in2, Z, RIGOR, LIQIDMETHOD, KEYCOMPSA};
    std::vector<ProcArg> byPolymer = {in1, in2, Z, ZMOMC, SFLOWC, SMOMC};
    byKey.insert(byKey.end(), outputs.begin(), outputs.end());
    byPolymer.insert(byPolymer.end(), outputs.begin(), outputs.end());
    using Key = typename decltype(keyComponents)::type;
    using Polymer = typename decltype(polymer)::type;
    // Both forms get the same inputs and outputs around the three that differ, so a basis states
    // its lists only once.
    p.when(ordinary, [&] { p.procedure(call<Key>(keyName, kGroup, keyId, byKey)); }).otherwise([&] {
      p.procedure(call<Polymer>(polymerName, kGroup, polymerId, byPolymer));
    });
  };

  // The flash routine does not return the phase factors, yet the extended vapour fraction reads
  // all three, so they are stated here for each basis. The labels repeat those of the equation
  // basis, which lies in the opposite arm of the case tree.
  p.procedure(call<QZProc_PPHASEFAC>("Equilibrium5", kGroup, 357731488,
                                     {a(&M::LF1), a(&M::L1FACTOR), a(&M::ZFACTOR)}));
  p.procedure(
      call<QZProc_PPHASEFAC>("Equilibrium6", kGroup, 357731600, {LF2, a(&M::L2FACTOR), a(&M::ZFACTOR)}));
  p.procedure(
      call<QZProc_PPHASEFAC>("Equilibrium7", kGroup, 357731712, {VF, a(&M::VFACTOR), a(&M::ZFACTOR)}));
  // Fixes ZFACTOR, the third argument of all three phase-factor calls, at one.
  p.eq("Equilibrium8", kGroup, -1.0 + m(&M::ZFACTOR));
  // The chain has no final otherwise: a FLASHBASIS that matches none of the four names gets no
  // flash routine, while the statements before and after it still apply.
  p.when(equals(member(&M::FLASHBASIS), "ProcedurePH"),
         [&] {
           // H is an input here, so the enthalpy balance is left out; stating it too would add an
           // equation with no unknown left for it. T and VF lead the outputs. The type_identity
           // values only carry the class types into the generic lambda.
           flash(std::type_identity<QZProc_PFLASH3PHKC>(), "Proc_flashPHKC", 357732272,
                 std::type_identity<QZProc_PFLASH3PHP>(), "Proc_flashPHPol", 357732720, P, H,
                 {T, VF, Y, X1, X2, LF2, HV, HL1, HL2});
         })
      .elseIf(equals(member(&M::FLASHBASIS), "ProcedurePV"),
              [&] {
                enthalpyBalance();
                flash(std::type_identity<QZProc_PFLASH3PVKC>(), "Proc_flashPVKC", 357730256,
                      std::type_identity<QZProc_PFLASH3PVP>(), "Proc_flashPVPol", 357729472, P, VF,
                      {T, Y, X1, X2, LF2, HV, HL1, HL2});
              })
      .elseIf(equals(member(&M::FLASHBASIS), "ProcedureTV"),
              [&] {
                enthalpyBalance();
                flash(std::type_identity<QZProc_PFLASH3TVKC>(), "Proc_flashTVKC", 357729248,
                      std::type_identity<QZProc_PFLASH3TVP>(), "Proc_flashTVPol", 357731824, T, VF,
                      {P, Y, X1, X2, LF2, HV, HL1, HL2});
              })
      .elseIf(equals(member(&M::FLASHBASIS), "Procedure"), [&] {
        enthalpyBalance();
        // With T and P given, VF becomes an output and stands after the compositions, not before
        // them as in the PH list.
        flash(std::type_identity<QZProc_PFLASH3KC>(), "Proc_flashKC", 357730368,
              std::type_identity<QZProc_PFLASH3P_MOL>(), "Proc_flashPol", 357729584, T, P,
              {Y, X1, X2, VF, LF2, HV, HL1, HL2});
      });

  // Only densities and K-values are needed per liquid, since the flash routine already returns HL1
  // and HL2.
  p.when(ordinary, [&] {
     p.procedure(
         call<QZProc_PDENS_MOL_LIQ>("Proc_dens_mol_liq1", kGroup, 357730704, {T, P, X1, a(&M::RHOL1)}));
     p.procedure(call<QZProc_PKVALUES>("Proc_kvalues1", kGroup, 357730816, {T, P, X1, Y, each(&M::K1)}));
     p.procedure(
         call<QZProc_PDENS_MOL_LIQ>("Proc_dens_mol_liq2", kGroup, 357733056, {T, P, X2, a(&M::RHOL2)}));
     p.procedure(call<QZProc_PKVALUES>("Proc_kvalues2", kGroup, 357731936, {T, P, X2, Y, each(&M::K2)}));
   }).otherwise([&] {
    p.procedure(call<QZProc_PDENS_MOL_LIQP>("QZ_Eqn83", kGroup, 357732048,
                                            {T, P, X1, ZMOMC, SFLOWC, SMOMC, a(&M::RHOL1)}));
    p.procedure(call<QZProc_PKVALUESP_MOL>("QZ_Eqn84", kGroup, 357730928,
                                           {T, P, X1, ZMOMC, SFLOWC, SMOMC, Y, each(&M::K1)}));
    p.procedure(call<QZProc_PDENS_MOL_LIQP>("QZ_Eqn85", kGroup, 357733504,
                                            {T, P, X2, ZMOMC, SFLOWC, SMOMC, a(&M::RHOL2)}));
    p.procedure(call<QZProc_PKVALUESP_MOL>("QZ_Eqn86", kGroup, 357731040,
                                           {T, P, X2, ZMOMC, SFLOWC, SMOMC, Y, each(&M::K2)}));
  });
  // The vapour density has one form for ordinary and polymer flashes, so it stays outside the case
  // above.
  p.procedure(call<QZProc_PDENS_MOL_VAP>("Proc_dens_mol_vap", kGroup, 357733840, {T, P, Y, a(&M::RHOV)}));
  densityLink("Proc_mole_dens_liq1", &M::RHOML1, &M::MWL1, &M::RHOL1);
  densityLink("Proc_mole_dens_liq2", &M::RHOML2, &M::MWL2, &M::RHOL2);
  p.procedure(call<QZProc_PMOLWEIGHT>("Proc_MW_liq1", kGroup, 357732944, {X1, a(&M::MWL1)}));
  p.procedure(call<QZProc_PMOLWEIGHT>("Proc_MW_liq2", kGroup, 357732832, {X2, a(&M::MWL2)}));
  p.procedure(call<QZProc_PMOLWEIGHT>("Proc_MW_vap", kGroup, 357732160, {Y, a(&M::MWV)}));
}

}  // namespace vorta3::flash3
