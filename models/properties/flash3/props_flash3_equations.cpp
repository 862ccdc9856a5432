// The three-phase flash's equations as one case tree: the phase fractions and the extended vapour
// fraction in every case; on an equation basis the balances, the phase-existence conditions (through
// the phase-factor routine, or smoothed) and the phase properties, rigorous or from local models; on a
// procedure basis one flash routine and the properties beside it. The fit of the local models is
// stated here, as both the rigorous and the local block call it.
#include "declarations/equations/equations.h"
#include "models/properties/flash_procedure_sites.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/flash3/props_flash3.h"
#include "models/properties/flash3/props_flash3_blocks.h"

using namespace decl;
using M = QZ_PROPS_FLASH3;

namespace vorta3::flash3 {

ProcArg keyComponentNames(const Indices& i) {
  // "0" joined with the key components, as the assignments fill the array's index set.
  return array({over(i.k, unite(strings("0\""), member(&M::KEYCOMPS).set()))},
               self<M>().at(&M::KEYCOMPSA, i.k));
}

void fit(Program& p, const Indices& i, int damping, int32_t id) {
  auto a = [](auto property) { return arg(member(property)); };
  auto each = [&](auto array) { return decl::array({over(i.c, components())}, self<M>().at(array, i.c)); };
  p.procedure(call<QZProc_PFLASH3KC_PAR>(
      "Loc_flash3_par", kGroup, id,
      {a(&M::T),      a(&M::P),      each(&M::X1),      each(&M::X2),       each(&M::Y),          a(&M::LF1),
       a(&M::LF2),    each(&M::K1),  each(&M::K2),      a(&M::HL1),         a(&M::HL2),           a(&M::HV),
       a(&M::RHOML1), a(&M::RHOML2), a(&M::RHOL1),      a(&M::RHOL2),       a(&M::RHOV),          a(&M::MWL1),
       a(&M::MWL2),   a(&M::MWV),    constant(damping), a(&M::LIQIDMETHOD), keyComponentNames(i), a(&M::DSID),
       a(&M::LOCK1),  a(&M::LOCK2)},
      1));
}

}  // namespace vorta3::flash3

using namespace vorta3::flash3;

const Program& QZ_PROPS_FLASH3::EquationProgram() {
  static const Program program = [] {
    Program p;
    const Indices i{p.textIndex(), p.textIndex(), p.textIndex()};
    const TextIndex j = p.textIndex();
    auto m = [](auto property) -> Expr { return member(property); };
    auto at = [](auto array, TextIndex key) -> Expr { return self<M>().at(array, key); };
    auto total = [&](auto array) { return sum({over(j, components())}, at(array, j)); };
    const Expr VF = m(&M::VF), LF1 = m(&M::LF1), LF2 = m(&M::LF2);
    const Expr VFACTOR = m(&M::VFACTOR), L1FACTOR = m(&M::L1FACTOR), L2FACTOR = m(&M::L2FACTOR);
    // L = max(L - F, 0), smoothed by FLASHSMOOTHTOL.
    auto smoothed = [&](const char* name, const Expr& L, const Expr& F) {
      p.eq(name, kGroup, L - (0.5 * ((L - F) + sqrt(sqr(L - F) + m(&M::FLASHSMOOTHTOL)))));
    };

    p.eq("Phase_fractions", 25, 1.0 - ((VF + LF1) + LF2));
    p.eq("Required_VF", 26, m(&M::VFR) - ((VF - VFACTOR) + (1000 * (L1FACTOR * L2FACTOR))));
    p.when(oneOf(member(&M::FLASHBASIS), {"Equation", "SmoothEquation"}), [&] {
       p.eq("Enth_constraint", kGroup,
            m(&M::H) - (((VF * m(&M::HV)) + (LF1 * m(&M::HL1))) + (LF2 * m(&M::HL2))));
       p.loop(over(i.c, components()), [&] {
         p.eq("Comp_constraint", kGroup,
              at(&M::Z, i.c) - (((VF * at(&M::Y, i.c)) + (LF1 * at(&M::X1, i.c))) + (LF2 * at(&M::X2, i.c))));
       });
       p.eq("Equilibrium3", kGroup, (VFACTOR + total(&M::Y)) - (L1FACTOR + total(&M::X1)));
       p.eq("Equilibrium4", kGroup, (VFACTOR + total(&M::Y)) - (L2FACTOR + total(&M::X2)));
       p.when(equals(member(&M::FLASHBASIS), "Equation"), [&] {
          auto a = [](auto property) { return arg(member(property)); };
          p.procedure(call<QZProc_PPHASEFAC>("Equilibrium5", kGroup, 357725440,
                                             {a(&M::LF1), a(&M::L1FACTOR), a(&M::ZFACTOR)}));
          p.procedure(call<QZProc_PPHASEFAC>("Equilibrium6", kGroup, 357723648,
                                             {a(&M::LF2), a(&M::L2FACTOR), a(&M::ZFACTOR)}));
          p.procedure(call<QZProc_PPHASEFAC>("Equilibrium7", kGroup, 357721856,
                                             {a(&M::VF), a(&M::VFACTOR), a(&M::ZFACTOR)}));
          p.eq("Equilibrium8", kGroup, -1.0 + m(&M::ZFACTOR));
        }).otherwise([&] {
         smoothed("Equilibrium5", L1FACTOR, LF1);
         smoothed("Equilibrium6", L2FACTOR, LF2);
         smoothed("Equilibrium7", VFACTOR, VF);
       });
       p.when(equals(member(&M::PROPMODE), "Rigorous"), [&] { rigorous(p, i); }).otherwise([&] {
         local(p, i);
       });
     }).otherwise([&] { procedureBasis(p, i); });
    return p;
  }();
  return program;
}
