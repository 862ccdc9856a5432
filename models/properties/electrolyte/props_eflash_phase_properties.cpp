// The electrolyte flash's phase properties: the vapour's alone in the vapour-only case; otherwise the
// liquid-plus-salt phase as the sum of liquid and salt phases, the liquid's and (with a vapour) the
// vapour's rigorous properties, the salt phases' slacks and compositions, and each salt phase's
// properties at the flash's or at the standard temperature and pressure.
#include "declarations/assignments/values.h"
#include "models/properties/electrolyte/electrolyte_procedure_sites.h"
#include "models/properties/phase_property_sites.h"
#include "models/properties/electrolyte/props_eflash_blocks.h"

namespace vorta3::eflash {

using namespace decl;

namespace {

ProcArg a(auto property) { return arg(member(property)); }
// The array argument over the flash's components.
ProcArg overComponents(TextIndex i, auto array) {
  return decl::array({over(i, components())}, self<M>().at(array, i));
}
Condition entropy() { return equals(member(&M::ENTROPYCALCULATION), "Yes"); }

// Enthalpy, entropy (when asked), density and molar weight of the vapour, at its own site identifiers.
void vapourProperties(Program& p, const char* weight, int32_t enthalpy, int32_t entropyId, int32_t density,
                      int32_t weightId) {
  const TextIndex i = p.textIndex();
  const ProcArg T = a(&M::T), P = a(&M::P), Y = overComponents(i, &M::Y);
  p.procedure(call<QZProc_PENTH_MOL_VAP>("Rig_enth_mol_vap", 8, enthalpy, {T, P, Y, a(&M::HV)}));
  p.when(entropy(), [&] {
    p.procedure(call<QZProc_PENTR_MOL_VAP>("Rig_entr_mol_vap", 8, entropyId, {T, P, Y, a(&M::SV)}));
  });
  p.procedure(call<QZProc_PDENS_MOL_VAP>("Rig_dens_mol_vap", 8, density, {T, P, Y, a(&M::RHOV)}));
  p.procedure(call<QZProc_PMOLWEIGHT>(weight, 8, weightId, {Y, a(&M::MWV)}));
}

}  // namespace

void declareVapourOnlyProperties(Program& p) {
  vapourProperties(p, "Rig_molweight", 205603792, 205605808, 205605136, 205605920);
}

void declarePhaseProperties(Program& p) {
  const TextIndex i = p.textIndex();
  const TextIndex w = p.textIndex();
  const IntIndex k = p.intIndex();
  auto m = [](auto property) -> Expr { return member(property); };
  auto at = [](auto array, auto... keys) -> Expr { return self<M>().at(array, keys...); };
  const Expr LSF = m(&M::LSF), LF = m(&M::LF);
  const SetSource salts = member(&M::NSRXN).set();
  const ProcArg T = a(&M::T), P = a(&M::P), X = overComponents(i, &M::X);
  const auto chem = chemistry();
  // Liquid plus salt phases of a property: LF * liquid + the salt phases' sum, by the operator given.
  auto liquidAndSalts = [&](auto op, Expr liquid, auto salt) {
    return op(LF, liquid) + sum({over(k, salts)}, op(at(&M::SF, k), at(salt, k)));
  };
  auto times = [](Expr a, Expr b) { return a * b; };
  auto divided = [](Expr a, Expr b) { return a / b; };
  // The salt phase of reaction k in component order, as W(k)[i].
  const ProcArg W = array({over(w, components())}, self<M>().at(&M::W, k, w));

  p.eq("Mole_liq_salt", 8, LSF - (LF + sum({over(k, salts)}, at(&M::SF, k))));
  p.eq("Rig_enth_mol_liq_salt", 8, (LSF * m(&M::HLS)) - liquidAndSalts(times, m(&M::HL), &M::HS));
  p.when(entropy(), [&] {
    p.eq("Rig_entr_mol_liq_salt", 8, (LSF * m(&M::SLS)) - liquidAndSalts(times, m(&M::SL), &M::SS));
  });
  p.eq("Rig_dens_mol_liq_salt", 8, (LSF / m(&M::RHOLS)) - liquidAndSalts(divided, m(&M::RHOL), &M::RHOS));
  p.eq("Rig_dens_mas_liq_salt", 8, ((0.05 * m(&M::RHOMLS)) / m(&M::MWLS)) - (0.05 * m(&M::RHOLS)));
  p.procedure(
      call<QZProc_PMOLWEIGHT>("Rig_MW_liq_salt", 8, 205605472, {overComponents(i, &M::XS), a(&M::MWLS)}));
  // Scaled by the chemistry's factor, negated as a whole.
  p.loop(over(i, components()), [&] {
    p.eq("Liq_salt_comp", 8,
         neg(Expr(chem->*&Chemistry::ESCALE) * (((LSF * at(&M::XS, i)) - (LF * at(&M::X, i))) -
                                                sum({over(k, salts)}, at(&M::SF, k) * at(&M::W, k, i)))));
  });
  p.procedure(call<QZProc_PENTH_MOL_LIQ>("Rig_enth_mol_liq", 8, 205605360, {T, P, X, a(&M::HL)}));
  p.when(entropy(), [&] {
    p.procedure(call<QZProc_PENTR_MOL_LIQ>("Rig_entr_mol_liq", 8, 205599872, {T, P, X, a(&M::SL)}));
  });
  p.procedure(call<QZProc_PDENS_MOL_LIQ>("Rig_dens_mol_liq", 8, 205603232, {T, P, X, a(&M::RHOL)}));
  p.eq("Rig_dens_mas_liq", 8, ((0.05 * m(&M::RHOML)) / m(&M::MWL)) - (0.05 * m(&M::RHOL)));
  p.procedure(call<QZProc_PMOLWEIGHT>("Rig_MW_liq", 8, 205599536, {X, a(&M::MWL)}));
  p.when(equals(member(&M::VALIDPHASES), "Vapor-Liquid"),
         [&] { vapourProperties(p, "Rig_MW_vap", 205600320, 205599648, 205600656, 205601440); });

  // The salt phases' slacks: through the phase-factor routine, or smoothed by the chemistry's STOL.
  p.when(equals(member(&M::FLASHBASIS), "Equation"), [&] {
     p.eq("QZ_Eqn35", 8, -1.0 + m(&M::ZFACTOR));
     p.loop(over(k, salts), [&] {
       p.procedure(call<QZProc_PPHASEFAC>(
           "QZ_Eqn36", 8, 205611520,
           {arg(self<M>().at(&M::SF, k)), arg(self<M>().at(&M::SFACTOR, k)), a(&M::ZFACTOR)}));
     });
   }).otherwise([&] {
    p.loop(over(k, salts), [&] {
      const Expr SFACTOR = at(&M::SFACTOR, k), SF = at(&M::SF, k);
      p.eq("Salt_Factor", 8,
           SFACTOR - (0.5 * ((SFACTOR - SF) + sqrt(sqr(SFACTOR - SF) + sqr(Expr(chem->*&Chemistry::STOL))))));
    });
  });
  // Each salt phase is its own salt alone; without a chemistry no component is one.
  p.loop({over(k, salts), over(i, components())}, [&] {
    p.when(haveChemistry() && equals(chem.at(&Chemistry::CTYPE, i), "Salt") &&
               numberOf(chem.at(&Chemistry::CSALT, i)) - numberOf(k) == 0.0,
           [&] { p.eq("Salt_comp_one", 8, -1.0 + at(&M::W, k, i)); })
        .otherwise([&] { p.eq("Salt_comp_zero", 8, single(at(&M::W, k, i))); });
  });
  p.loop(over(k, salts), [&] {
    p.procedure(call<QZProc_PENTH_MOL_SOL_PK>("Rig_enth_mol_salt", 8, 205611632,
                                              {T, P, W, arg(self<M>().at(&M::HS, k))}));
    p.when(entropy(), [&] {
      p.procedure(call<QZProc_PENTR_MOL_SOL>("Rig_entr_mol_salt", 8, 205606144,
                                             {T, P, W, arg(self<M>().at(&M::SS, k))}));
    });
    const ProcArg RHOS = arg(self<M>().at(&M::RHOS, k));
    p.when(equals(member(&M::APPROXSOLIDDEN), "No"), [&] {
       p.procedure(call<QZProc_PDENS_MOL_SOL_PK>("Rig_dens_mol_salt", 8, 205611968, {T, P, W, RHOS}));
     }).otherwise([&] {
      p.procedure(call<QZProc_PDENS_MOL_SOL_PK>("Rig_dens_mol_salt", 8, 205607152,
                                                {a(&M::T_25), a(&M::P_1), W, RHOS}));
    });
    p.eq("Rig_dens_mas_salt", 8, at(&M::RHOMS, k) - (at(&M::RHOS, k) * at(&M::MWS, k)));
    p.procedure(call<QZProc_PMOLWEIGHT>("Rig_MW_sol", 8, 205606928, {W, arg(self<M>().at(&M::MWS, k))}));
  });
}

}  // namespace vorta3::eflash
