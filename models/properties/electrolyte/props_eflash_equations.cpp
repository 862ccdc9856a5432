// The electrolyte flash's equations: material and energy balances, the true fraction fixed at one and
// the true components divided among vapour, liquid and salt phases; then the phase properties and the
// equilibria (props_eflash_blocks.h). A vapour-only flash states its vapour's properties and nothing
// after them.
#include "models/properties/electrolyte/props_eflash_blocks.h"

using namespace decl;
using namespace vorta3::eflash;

const Program& QZ_PROPS_EFLASH::EquationProgram() {
  static const Program program = [] {
    Program p;
    const TextIndex i = p.textIndex();
    const IntIndex k = p.intIndex();
    auto m = [](auto property) -> Expr { return member(property); };
    auto at = [](auto array, auto key) -> Expr { return self<M>().at(array, key); };
    const Expr TF = m(&M::TF), VF = m(&M::VF), LF = m(&M::LF);
    const SetSource C = components();
    const SetSource salts = member(&M::NSRXN).set();
    const Condition entropy = equals(member(&M::ENTROPYCALCULATION), "Yes");
    const auto chem = chemistry();
    // Without a chemistry no component is a salt, and nothing looks up the placeholder's types.
    const Condition salt = haveChemistry() && equals(chem.at(&Chemistry::CTYPE, i), "Salt");
    // The salt phase of the reaction CSALT(i) names.
    const Expr saltPhase = self<M>().at(&M::SF, chem.at(&Chemistry::CSALT, i));
    // The true amount, enthalpy and entropy over the phases the case holds; the salt phases always.
    auto trueComponents = [&](bool vapour) {
      auto phases = [&](const Expr& liquid, const Expr& vap) { return vapour ? vap + liquid : liquid; };
      auto withVapour = [&](auto v, auto l) { return phases(LF * m(l), VF * m(v)); };
      p.eq("True_mole", 7, TF - (phases(LF, VF) + sum({over(k, salts)}, at(&M::SF, k))));
      p.eq("True_enth", 7,
           (TF * m(&M::HT)) -
               (withVapour(&M::HV, &M::HL) + sum({over(k, salts)}, at(&M::SF, k) * at(&M::HS, k))));
      p.when(entropy, [&] {
        p.eq("True_entr", 7,
             (TF * m(&M::ST)) -
                 (withVapour(&M::SV, &M::SL) + sum({over(k, salts)}, at(&M::SF, k) * at(&M::SS, k))));
      });
      p.loop(over(i, C), [&] {
        const Expr phaseSplit = phases(LF * at(&M::X, i), VF * at(&M::Y, i));
        p.when(salt, [&] {
           p.eq("True_comp_salt", 7, (TF * at(&M::ZT, i)) - (phaseSplit + saltPhase));
         }).otherwise([&] { p.eq("True_comp", 7, (TF * at(&M::ZT, i)) - phaseSplit); });
      });
    };

    p.when(equals(member(&M::MATERIALBALANCE), "Yes"), [&] {
      p.eq("Material_Bal", 4, m(&M::FF) + (sum({over(i, C)}, at(&M::GEN, i)) - TF));
      p.loop(over(i, C), [&] {
        p.eq("Component_Bal", 4, (m(&M::FF) * at(&M::ZF, i)) + (at(&M::GEN, i) - (TF * at(&M::ZT, i))));
      });
    });
    p.when(equals(member(&M::ENERGYBALANCE), "Yes"),
           [&] { p.eq("Energy_Bal", 5, (m(&M::FF) * m(&M::HF)) - (TF * m(&M::HT))); });
    p.eq("True_Fix", 6, -1.0 + TF);
    const Ref<QZ_VALIDPHASETYPE> phases = member(&M::VALIDPHASES);
    p.when(equals(phases, "Vapor-Liquid"), [&] {
       trueComponents(true);
     }).elseIf(equals(phases, "Liquid-Only"), [&] { trueComponents(false); });
    p.when(equals(phases, "Vapor-Only"), [&] { declareVapourOnlyProperties(p); }).otherwise([&] {
      declarePhaseProperties(p);
      declareEquilibria(p);
    });
    return p;
  }();
  return program;
}
