// The two-phase flash's statement tree: the phase balance and the wide vapour fraction for every
// basis; under an equation basis the enthalpy and component balances, the summation and the
// phase-disappearance conditions (exact through the phase-factor routine, or smoothed) followed by a
// property block; under a procedure basis the exact conditions followed by the flash routine.
#include "declarations/equations/equations.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/flash2/props_flash2.h"
#include "models/properties/flash2/props_flash2_blocks.h"

using namespace decl;
using M = QZ_PROPS_FLASH2;

namespace {

// ZFACTOR, the phase-factor routine's value for each (fraction, factor) pair, must be 1.
void exactPhaseConditions(Program& p, int32_t liquidId, int32_t vapourId) {
  auto m = [](auto property) { return arg(member(property)); };
  p.procedure(
      call<QZProc_PPHASEFAC>("Equilibrium3", 20, liquidId, {m(&M::LF), m(&M::LFACTOR), m(&M::ZFACTOR)}));
  p.procedure(
      call<QZProc_PPHASEFAC>("Equilibrium4", 20, vapourId, {m(&M::VF), m(&M::VFACTOR), m(&M::ZFACTOR)}));
  p.eq("Equilibrium5", 20, -1.0 + member(&M::ZFACTOR));
}

// F - max(F - fraction, 0) with the maximum smoothed by FLASHSMOOTHTOL: the factor or the fraction
// is zero.
Expr smoothed(Expr factor, Expr fraction) {
  const Expr tolerance = member(&M::FLASHSMOOTHTOL);
  return factor - 0.5 * ((factor - fraction) + sqrt(sqr(factor - fraction) + tolerance));
}

}  // namespace

namespace vorta3::flash2 {

void enthalpyBalance(Program& p) {
  p.eq("Enth_constraint", 20,
       member(&M::H) - ((member(&M::VF) * member(&M::HV)) + (member(&M::LF) * member(&M::HL))));
}

void liquidMolarDensity(Program& p, const char* name) {
  p.eq(name, 20, ((0.05 * member(&M::RHOML)) / member(&M::MWL)) - (0.05 * member(&M::RHOL)));
}

}  // namespace vorta3::flash2

const Program& QZ_PROPS_FLASH2::EquationProgram() {
  static const Program program = [] {
    Program p;
    const vorta3::flash2::Indices i{p.textIndex(), p.textIndex()};
    const TextIndex c = i.c;
    const Expr VF = member(&M::VF), LF = member(&M::LF), VFACTOR = member(&M::VFACTOR),
               LFACTOR = member(&M::LFACTOR);
    auto at = [&](auto array) { return self<M>().at(array, c); };
    const Condition equation = equals(member(&M::FLASHBASIS), "Equation");

    p.eq("Phase_fractions", 18, 1.0 - (VF + LF));
    p.eq("Required_VF", 19, member(&M::VFR) - ((VF - VFACTOR) + LFACTOR));
    p.when(equation || equals(member(&M::FLASHBASIS), "SmoothEquation"), [&] {
       vorta3::flash2::enthalpyBalance(p);
       p.loop(over(c, components()),
              [&] { p.eq("Comp_constraint", 20, at(&M::Z) - ((VF * at(&M::Y)) + (LF * at(&M::X)))); });
       p.eq("Equilibrium2", 20,
            (VFACTOR + sum({over(c, components())}, at(&M::Y))) -
                (LFACTOR + sum({over(c, components())}, at(&M::X))));
       p.when(equation, [&] { exactPhaseConditions(p, 355512976, 355513088); }).otherwise([&] {
         p.eq("Equilibrium3", 20, smoothed(LFACTOR, LF));
         p.eq("Equilibrium4", 20, smoothed(VFACTOR, VF));
       });
       p.when(equals(member(&M::PROPMODE), "Rigorous"), [&] {
          vorta3::flash2::rigorousProperties(p, i);
        }).otherwise([&] { vorta3::flash2::localProperties(p, i); });
     }).otherwise([&] {
      exactPhaseConditions(p, 355520144, 355517680);
      vorta3::flash2::procedureFlash(p, i);
    });
    return p;
  }();
  return program;
}
