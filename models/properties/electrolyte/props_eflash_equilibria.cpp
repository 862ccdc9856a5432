// The electrolyte flash's phase split and equilibria: the salt-free vapour and liquid fractions and
// their slacks (through the phase-factor routine or smoothed), vapour-liquid equilibrium, the liquid
// fractions of salts fixed at zero, and for every local reaction its chemical or salt equilibrium (or
// its extent at zero while it is switched off) or its dissociation; each component's generation from
// the extents of the chemistry's reactions that name it, or zero with the reactions off.
#include "declarations/assignments/values.h"
#include "models/properties/electrolyte/electrolyte_procedure_sites.h"
#include "models/properties/flash_procedure_sites.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/electrolyte/props_eflash_blocks.h"

namespace vorta3::eflash {

using namespace decl;

void declareEquilibria(Program& p) {
  const TextIndex c = p.textIndex();
  const TextIndex own = p.textIndex();
  const IntIndex i = p.intIndex();
  const IntIndex r = p.intIndex();
  auto m = [](auto property) -> Expr { return member(property); };
  auto a = [](auto property) { return arg(member(property)); };
  auto at = [](auto array, auto... keys) -> Expr { return self<M>().at(array, keys...); };
  auto overC = [&](auto array) { return decl::array({over(c, components())}, self<M>().at(array, c)); };
  const Expr VF = m(&M::VF), LF = m(&M::LF), VF1 = m(&M::VF1), LF1 = m(&M::LF1);
  const Expr VFACTOR = m(&M::VFACTOR), LFACTOR = m(&M::LFACTOR), FLASHSMOOTHTOL = m(&M::FLASHSMOOTHTOL);
  const ProcArg T = a(&M::T), P = a(&M::P), X = overC(&M::X), Y = overC(&M::Y), EFF = overC(&M::EFF);
  const ProcArg RESID = overC(&M::RESID), PHASES = a(&M::VALIDPHASES);
  const auto chem = chemistry();
  const auto ctype = chem.at(&Chemistry::CTYPE, c);
  // The component types over the chemistry's own list; the coefficients of reaction i over the flash's.
  const ProcArg CTYPE =
      decl::array({over(own, (chem->*&QZ_ModelType::ComponentList).set())}, chem.at(&Chemistry::CTYPE, own));
  const ProcArg STOIC = decl::array({over(c, components())}, chem.at(&Chemistry::STOIC, i, c));
  const Condition switchedOn =
      equals(chem->*&Chemistry::STATUS, "On") && equals(chem.at(&Chemistry::RXN_STATUS, i), "On");
  // The slack L = max(L - F, 0), smoothed by FLASHSMOOTHTOL.
  auto smoothed = [&](const char* name, const Expr& L, const Expr& F) {
    p.eq(name, 8, L - (0.5 * ((L - F) + sqrt(sqr(L - F) + FLASHSMOOTHTOL))));
  };
  // A reactant (strictly negative coefficient) of the type.
  auto reactantOf = [&](auto reaction, const char* type) {
    return numberOf(chem.at(&Chemistry::STOIC, reaction, c)) < 0.0 && equals(ctype, type);
  };

  p.when(equals(member(&M::VALIDPHASES), "Vapor-Liquid"), [&] {
    p.eq("Required_VF", 8, m(&M::VFR) - ((VF - VFACTOR) + LFACTOR));
    p.eq("Vapor_Fraction", 8, VF1 - (VF / (VF + LF)));
    p.eq("Liquid_Fraction", 8, LF1 + (-1.0 + VF1));
    p.when(equals(member(&M::FLASHBASIS), "Equation"), [&] {
       p.procedure(
           call<QZProc_PPHASEFAC>("LFactorEq", 8, 205612976, {a(&M::LF1), a(&M::LFACTOR), a(&M::ZFACTOR)}));
       p.procedure(
           call<QZProc_PPHASEFAC>("VFactorEq", 8, 205610400, {a(&M::VF1), a(&M::VFACTOR), a(&M::ZFACTOR)}));
     }).otherwise([&] {
      smoothed("Vapor_Factor", VFACTOR, VF1);
      smoothed("Liquid_Factor", LFACTOR, LF1);
    });
    p.eq("Flash", 8,
         (sum({over(c, components())}, at(&M::Y, c)) + VFACTOR) -
             (sum({over(c, components())}, at(&M::X, c)) + LFACTOR));
    p.when(equals(member(&M::EFFTYPE), "Vaporization"), [&] {
       p.procedure(call<QZProc_PYKX>("VLE", 8, 205612528, {Y, X, EFF, constant(0.0), T, P, PHASES, RESID}));
     }).otherwise([&] {
      p.procedure(call<QZProc_PYKX_MURPHREE>(
          "VLE_Murphree", 8, 205607040, {Y, X, EFF, constant(0.0), overC(&M::YIN), T, P, PHASES, RESID}));
    });
  });

  // The flash's local sets are empty without a chemistry, so nothing below looks up the placeholder's
  // elements in its loops over them.
  const SetSource salts = member(&M::NSRXN).set();
  p.loop({over(i, salts), over(c, components())},
         [&] { p.when(reactantOf(i, "Salt"), [&] { p.eq("Salt_comp", 8, single(at(&M::X, c))); }); });

  p.when(equals(member(&M::TCRXNS), "YES"), [&] {
     p.loop(over(i, member(&M::NRXN).set()), [&] {
       const auto type = chem.at(&Chemistry::RXN_TYPE, i);
       const ProcArg EQRESID = arg(self<M>().at(&M::EQRESID, i));
       p.when(equals(type, "Equil"),
              [&] {
                p.when(switchedOn, [&] {
                   p.procedure(
                       call<QZProc_PEQRESID>("Equilibrium", 8, 205609840, {T, P, X, CTYPE, STOIC, EQRESID}));
                 }).otherwise([&] { p.eq("Equilibrium_off", 8, single(at(&M::EXT, i))); });
              })
           .elseIf(equals(type, "Dis"),
                   [&] {
                     p.loop(over(c, components()), [&] {
                       p.when(reactantOf(i, "Dis"), [&] { p.eq("Dis_Rxn", 8, single(at(&M::X, c))); });
                     });
                   })
           .elseIf(equals(type, "Salt"), [&] {
             // The slack of a salt reaction that is not one of the chemistry's is missing: the
             // call is skipped, and the host records the missing element.
             p.when(switchedOn, [&] {
                p.procedure(call<QZProc_PSALTRESID>(
                    "SaltEquilibrium", 8, 205610624,
                    {T, P, X, CTYPE, STOIC, arg(self<M>().at(&M::SFACTOR, i)), EQRESID}));
              }).otherwise([&] { p.eq("Equilibrium_off", 8, single(at(&M::EXT, i))); });
           });
     });
     // Over every reaction of the chemistry that names the component, local or not; without a
     // chemistry there is none to sum over.
     p.when(haveChemistry(), [&] {
       p.loop(over(c, components()), [&] {
         p.eq("Extent", 8,
              at(&M::GEN, c) - sum({over(r, chem.at(&Chemistry::RXNSET, c).set())},
                                   Expr(chem.at(&Chemistry::STOIC, r, c)) * at(&M::EXT, r)));
       });
     });
   }).otherwise([&] { p.loop(over(c, components()), [&] { p.eq("QZ_Eqn63", 8, single(at(&M::GEN, c))); }); });
}

}  // namespace vorta3::eflash
