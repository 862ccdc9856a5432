// The free-water flash's statement tree: the phase balance, the wide vapour fraction and the water
// phase's molar weight for every basis; under an equation basis the enthalpy and component balances,
// the two summations, the phase-disappearance conditions (exact through the phase-factor routine, or
// smoothed), the free-water constraint and a property block; under a procedure basis the exact
// conditions followed by the flash routine.
#include "declarations/equations/equations.h"
#include "models/properties/free_water.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/flash2/props_flash2w.h"
#include "models/properties/flash2/props_flash2w_blocks.h"

using namespace decl;
using M = QZ_PROPS_FLASH2W;

namespace vorta3::flash2w {

SetSource waterSet() { return vorta3::waterSet(&M::WATERID); }

void enthalpyBalance(Program& p) {
  p.eq("Enth_constraint", 24,
       member(&M::H) - (((member(&M::VF) * member(&M::HV)) + (member(&M::LF1) * member(&M::HL1))) +
                        (member(&M::LF2) * member(&M::HL2))));
}

void liquid1MolarDensity(Program& p, const char* name) {
  p.eq(name, 24, ((0.05 * member(&M::RHOML1)) / member(&M::MWL1)) - (0.05 * member(&M::RHOL1)));
}
void waterMolarDensity(Program& p, const char* name) {
  p.eq(name, 24, ((0.05 * member(&M::RHOML2)) / member(&M::MWW).global()) - (0.05 * member(&M::RHOL2)));
}

}  // namespace vorta3::flash2w

namespace {

// ZFACTOR, the phase-factor routine's value for each (fraction, factor) pair, must be 1.
void exactPhaseConditions(Program& p, int32_t liquid1Id, int32_t liquid2Id, int32_t vapourId) {
  auto m = [](auto property) { return arg(member(property)); };
  p.procedure(
      call<QZProc_PPHASEFAC>("Equilibrium5", 24, liquid1Id, {m(&M::LF1), m(&M::L1FACTOR), m(&M::ZFACTOR)}));
  p.procedure(
      call<QZProc_PPHASEFAC>("Equilibrium6", 24, liquid2Id, {m(&M::LF2), m(&M::L2FACTOR), m(&M::ZFACTOR)}));
  p.procedure(
      call<QZProc_PPHASEFAC>("Equilibrium7", 24, vapourId, {m(&M::VF), m(&M::VFACTOR), m(&M::ZFACTOR)}));
  p.eq("Equilibrium8", 24, -1.0 + member(&M::ZFACTOR));
}

// F - max(F - fraction, 0) with the maximum smoothed by FLASHSMOOTHTOL: the factor or the fraction
// is zero.
Expr smoothed(Expr factor, Expr fraction) {
  const Expr tolerance = member(&M::FLASHSMOOTHTOL);
  return factor - 0.5 * ((factor - fraction) + sqrt(sqr(factor - fraction) + tolerance));
}

}  // namespace

const Program& QZ_PROPS_FLASH2W::EquationProgram() {
  static const Program program = [] {
    Program p;
    const vorta3::flash2w::Indices i{p.textIndex(), p.textIndex()};
    const TextIndex c = i.c;
    const Expr VF = member(&M::VF), LF1 = member(&M::LF1), LF2 = member(&M::LF2),
               VFACTOR = member(&M::VFACTOR), L1FACTOR = member(&M::L1FACTOR),
               L2FACTOR = member(&M::L2FACTOR);
    auto at = [&](auto array) { return self<M>().at(array, c); };
    auto sumOf = [&](auto array) { return sum({over(c, components())}, at(array)); };
    const Condition equation = equals(member(&M::FLASHBASIS), "Equation");

    p.eq("Phase_fractions", 21, 1.0 - ((VF + LF1) + LF2));
    p.eq("Required_VF", 22, member(&M::VFR) - ((VF - VFACTOR) + (1000 * (L1FACTOR * L2FACTOR))));
    p.eq("QZ_Eqn3", 23, member(&M::MWW).global() - member(&M::MWL2));
    p.when(equation || equals(member(&M::FLASHBASIS), "SmoothEquation"), [&] {
       vorta3::flash2w::enthalpyBalance(p);
       p.loop(over(c, components()), [&] {
         p.eq("Mole_fractions", 24,
              at(&M::Z) - (((VF * at(&M::Y)) + (LF1 * at(&M::X1))) + (LF2 * at(&M::X2))));
       });
       p.eq("Equilibrium3", 24, (VFACTOR + sumOf(&M::Y)) - (L1FACTOR + sumOf(&M::X1)));
       p.eq("Equilibrium4", 24, (VFACTOR + sumOf(&M::Y)) - (L2FACTOR + sumOf(&M::X2)));
       p.when(equation, [&] { exactPhaseConditions(p, 357764192, 357769120, 357763968); }).otherwise([&] {
         p.eq("Equilibrium5", 24, smoothed(L1FACTOR, LF1));
         p.eq("Equilibrium6", 24, smoothed(L2FACTOR, LF2));
         p.eq("Equilibrium7", 24, smoothed(VFACTOR, VF));
       });
       // Liquid 2 holds water alone.
       p.loop(over(c, without(components(), singleton(member(&M::WATERID).global()))),
              [&] { p.eq("FW_Constraint", 24, single(at(&M::X2))); });
       p.raw(vorta3::reportMissingWater(&M::WATERID));
       p.when(equals(member(&M::PROPMODE), "Rigorous"), [&] {
          vorta3::flash2w::rigorousProperties(p, i);
        }).otherwise([&] { vorta3::flash2w::localProperties(p, i); });
     }).otherwise([&] {
      exactPhaseConditions(p, 357765760, 357763856, 357770016);
      vorta3::flash2w::procedureFlash(p, i);
    });
    return p;
  }();
  return program;
}
