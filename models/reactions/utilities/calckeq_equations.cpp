// The equilibrium-constant equations: TEQ (group 49), then by the reaction's method the correlation,
// the ideal-gas Gibbs energies or the electrolyte routine (group 50). The routine gives KEQ without
// the 1e15 cap, so the electrolyte case ties LNKEQ to it uncapped: a capped tie would have no root
// once the routine's value passes the cap. A reaction the configuration lacks states nothing (on
// record, unless no configuration is named yet); a missing stoichiometry entry or coefficient skips
// the rows that read it (on record).
#include "models/reactions/rate_forms.h"
#include "models/reactions/rate_property_sites.h"
#include "models/reactions/utilities/calckeq_terms.h"

const decl::Program& QZ_CALCKEQ::EquationProgram() {
  using namespace decl;
  using namespace keq;
  static const Program program = [] {
    Program p;
    const TextIndex i = p.textIndex();
    const auto self = decl::self<K>();
    const Ref<U> e = entry();
    const rates::Temperature tk{member(&K::TEQ), member(&K::C_TO_K).global()};
    const auto irxn = external(&K::IRXN);
    const Expr keqOf = external(&K::KEQ).at(irxn), lnKeq = external(&K::LNKEQ).at(irxn);
    const SetSource taking = unite((e->*&U::REACTANTS).set(), (e->*&U::PRODUCTS).set());
    const auto nu = [&] {
      return configuration().at(&QZ_KOBRXNCFG::CSTOICH, e->*&U::PHASE, i).at(&QZ_CSTOICHPARAM::COEF, irxn);
    };
    const auto capped = [&] { return keqOf - min(exp(lnKeq), 1e15); };
    const auto coefficient = [&](int n) { return e.at(&U::KEQCOEF, 1, n); };

    p.when(reaction(), [&] {
      p.eq("QZ_Eqn1", 49, Expr(member(&K::TEQ)) - (Expr(external(&K::T)) + e.at(&U::DTEQ, 1)));
      p.when(correlated(), [&] {
         p.eq("LnKeqTermCorr", 50,
              lnKeq -
                  min(rates::correlation(coefficient(1), coefficient(2), coefficient(3), coefficient(4), tk),
                      Expr(35)));
         p.eq("KeqTermCorr", 50, capped());
       }).elseIf(rigorous(), [&] {
        p.when(equals(e->*&U::HASIONS, "No"), [&] {
           p.procedure(call<QZProc_PGIBBS_MOL_IDLGAS>(
               "QZ_Eqn4", 50, 355562368,
               {arg(member(&K::TEQ)), array({over(i, components())}, self.at(&K::ZEQ, i)),
                array({over(i, components())}, self.at(&K::G_0, i))}));
           p.eq("QZ_Eqn5", 50,
                Expr(member(&K::DG_0)) - sum({over(i, taking)}, Expr(self.at(&K::G_0, i)) * nu()));
           p.eq("LnKeqTermRig", 50,
                lnKeq - min(neg((Expr(member(&K::DG_0)) * member(&K::GJ_TO_KJ).global()) /
                                (Expr(member(&K::R).global()) * tk.absolute())),
                            Expr(35)));
           p.eq("QZ_Eqn10", 50, capped());
         }).otherwise([&] {
          p.loop(over(i, components()), [&] {
            p.when(contains(taking, i), [&] {
               p.eq("QZ_Eqn7", 50, Expr(self.at(&K::STOIC_COEF, i)) - nu());
             }).otherwise([&] { p.eq("QZ_Eqn8", 50, single(self.at(&K::STOIC_COEF, i))); });
          });
          p.procedure(call<QZProc_PKEQ_ELEC>(
              "LnKeqTermRigElec", 50, 355558784,
              {arg(member(&K::TEQ)), array({over(i, components())}, self.at(&K::STOIC_COEF, i)),
               arg(external(&K::KEQ).at(irxn))}));
          p.eq("QZ_Eqn10", 50, keqOf - exp(lnKeq));
        });
      });
    });
    return p;
  }();
  return program;
}
