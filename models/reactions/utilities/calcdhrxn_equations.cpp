// The heat-of-reaction equations: per reaction the stoichiometric mixtures (group 39), then per
// reaction their enthalpies, the heat of reaction and its correction per phase (group 40). A reaction
// the configuration lacks states nothing; a missing stoichiometry entry or coefficient skips the
// rows that read it. Both lookups are on record.
#include <string>
#include <utility>
#include <vector>

#include "declarations/equations/registration_reports.h"
#include "models/properties/phase_property_sites.h"
#include "models/reactions/utilities/calcdhrxn_terms.h"

namespace {

// The coefficients COEF(r) of the listed components of one role of a reaction in its phase, summed;
// false when there is none to sum or one is missing (its lookup is on record already).
bool coefficientSum(QZ_KOBRXNCFG& cfg, const heats::U& entry, const std::string& r, const VXValue& role,
                    const VXValue& components, std::string* names, double* sum) {
  *sum = 0.0;
  const std::string phase = entry.PHASE.fv().String();
  for (int i = 0; i < role.SetSize(); ++i) {
    if (!components.Contains(role.String(i))) continue;
    auto* stoichiometry = cfg.CSTOICH.FindElement(phase.c_str(), role.String(i));
    auto* coefficient = stoichiometry ? stoichiometry->COEF.FindElement(r.c_str()) : nullptr;
    if (!coefficient) return false;
    *sum += coefficient->fv().Real();
    *names += std::string(names->empty() ? "" : ", ") + "\"" + role.String(i) + "\"";
  }
  return !names->empty();
}

// ZREAC (ZPROD) is each reactant's (product's) coefficient over their sum: a reaction whose
// coefficients of either role sum to zero has no stoichiometric mixture to take the heat of reaction
// from. Said once per reaction, in the words of its stoichiometry.
decl::RawStatement reportNoStoichiometricMixture(decl::TextIndex r) {
  return decl::reportAtRegistration("CSTOICH", [r](const decl::Context& c) -> std::string {
    auto* model = dynamic_cast<heats::D*>(c.model);
    auto* cfg = model ? dynamic_cast<QZ_KOBRXNCFG*>(model->IRXNCFG.Structure()) : nullptr;
    const std::string name = r.value(c);
    const heats::U* entry = cfg ? cfg->RXNPARAM.FindElement(name.c_str()) : nullptr;
    if (!entry) return "";
    const VXValue& components = model->ComponentList.fv();
    std::string problem;
    for (const auto& [role, set] :
         {std::pair{"reactants", &entry->REACTANTS}, std::pair{"products", &entry->PRODUCTS}}) {
      std::string names;
      double sum = 0.0;
      if (coefficientSum(*cfg, *entry, name, set->fv(), components, &names, &sum) && sum == 0.0)
        problem += std::string(problem.empty() ? "" : " and ") + "of its " + role + " (" + names + ")";
    }
    if (problem.empty()) return "";
    return "reaction \"" + name + "\": the stoichiometric coefficients CSTOICH(\"" +
           entry->PHASE.fv().String() + "\", component).COEF(\"" + name + "\") " + problem +
           " sum to 0, so its heat of reaction has no stoichiometric mixture (each coefficient over their "
           "sum)";
  });
}

}  // namespace

const decl::Program& QZ_CALCDHRXN::EquationProgram() {
  using namespace decl;
  using namespace heats;
  static const Program program = [] {
    Program p;
    const TextIndex r = p.textIndex(), c = p.textIndex(), ph = p.textIndex();
    const auto self = decl::self<D>();
    const auto e = entry(r);
    const SetSource reactions = (configuration()->*&QZ_KOBRXNCFG::RXNSET).set();
    // A reaction switched off for a component the list lacks still names it: its mixtures are over
    // the listed components, which hold every element of ZREAC and ZPROD and of the stoichiometry.
    const SetSource reactants = intersect((e->*&U::REACTANTS).set(), components()),
                    products = intersect((e->*&U::PRODUCTS).set(), components());
    // ν(c, r): COEF(r) of the stoichiometry entry at the reaction's phase and c.
    const auto nu = [&](TextIndex i) {
      return configuration().at(&QZ_KOBRXNCFG::CSTOICH, e->*&U::PHASE, i).at(&QZ_CSTOICHPARAM::COEF, r);
    };
    const auto zReac = self.at(&D::ZREAC, r, c), zProd = self.at(&D::ZPROD, r, c);
    const Expr sumReac = self.at(&D::SUMREAC, r), sumProd = self.at(&D::SUMPROD, r);
    const Expr hReac = self.at(&D::HREAC, r), hProd = self.at(&D::HPROD, r), dhProp = self.at(&D::DHPROP, r);
    const Expr dhRef = external(&D::DHRXNREF).at(r), dhCorr = external(&D::DHRXNCORR).at(r);

    p.loop(over(r, reactions), [&] {
      p.raw(reportNoStoichiometricMixture(r));
      p.when(exists(e), [&] {
        p.eq("QZ_Eqn1", 39, sumReac - sum({over(c, reactants)}, nu(c)));
        p.eq("QZ_Eqn2", 39, sumProd - sum({over(c, products)}, nu(c)));
        p.loop(over(c, reactants), [&] { p.eq("QZ_Eqn3", 39, zReac - (Expr(nu(c)) / sumReac)); });
        p.loop(over(c, without(products, reactants)), [&] { p.eq("QZ_Eqn4", 39, single(zReac)); });
        p.loop(over(c, products), [&] { p.eq("QZ_Eqn5", 39, zProd - (Expr(nu(c)) / sumProd)); });
        p.loop(over(c, without(reactants, products)), [&] { p.eq("QZ_Eqn6", 39, single(zProd)); });
        p.loop(over(c, self.at(&D::INERTS, r).set()), [&] {
          p.eq("QZ_Eqn7", 39, single(zReac));
          p.eq("QZ_Eqn8", 39, single(zProd));
        });
      });
    });

    // The sensible enthalpy of a mixture from TREF_DH(r) to T, in GJ/kmol.
    const auto sensible = [&](Expr h, const Ref<QZ_MOLEFRACTION>& z) {
      return (1000000.0 * h) - sum({over(c, components())},
                                   (Expr(z) * Expr(self.at(&D::CPMC, c))) *
                                       (Expr(self.at(&D::MWC, c)) * (Expr(member(&D::T)) - e->*&U::TREF_DH)));
    };
    // The rigorous enthalpy of a mixture at the reaction's reference conditions.
    const auto enthalpy = [&](bool vapour, const char* name, int32_t id, const Ref<QZ_MOLEFRACTION>& z,
                              const Ref<QZ_ENTH_MOL>& h) {
      std::vector<ProcArg> args{arg(e->*&U::TREF_DH), arg(e->*&U::PREF_DH), array({over(c, components())}, z),
                                arg(h)};
      p.procedure(vapour ? call<QZProc_PENTH_MOL_VAP>(name, 40, id, std::move(args))
                         : call<QZProc_PENTH_MOL_LIQ>(name, 40, id, std::move(args)));
    };

    p.loop(over(r, reactions), [&] {
      p.when(exists(e), [&] {
        p.when(!equals(member(&D::PROPOPTION), "Rigorous"),
               [&] {
                 p.eq("QZ_Eqn13", 40, sensible(hReac, zReac));
                 p.eq("QZ_Eqn14", 40, sensible(hProd, zProd));
               })
            .elseIf(equals(e->*&U::PHASE_DH, "Vapor"),
                    [&] {
                      enthalpy(true, "QZ_Eqn9", 354846624, zReac, self.at(&D::HREAC, r));
                      enthalpy(true, "QZ_Eqn10", 354846960, zProd, self.at(&D::HPROD, r));
                    })
            .otherwise([&] {
              enthalpy(false, "QZ_Eqn11", 354847408, zReac, self.at(&D::HREAC, r));
              enthalpy(false, "QZ_Eqn12", 354847520, zProd, self.at(&D::HPROD, r));
            });
        p.eq("QZ_Eqn15", 40, dhProp - ((hReac * sumReac) + (hProd * sumProd)));
        p.when(equals(member(&D::PROPOPTION), "Simple"),
               [&] {
                 p.eq("QZ_Eqn16", 40, dhRef - e->*&U::DHRXNREF);
                 p.eq("QZ_Eqn17", 40, Expr(external(&D::HREACTION).at(r)) - (dhRef + dhProp));
                 p.eq("QZ_Eqn18", 40, single(dhCorr));
               })
            .elseIf(equals(e->*&U::DHOPT, "User-Specified"),
                    [&] {
                      p.eq("QZ_Eqn19", 40, dhRef - e->*&U::DHRXNREF);
                      p.eq("QZ_Eqn20", 40, dhCorr + (dhRef - dhProp));
                    })
            .otherwise([&] {
              p.eq("QZ_Eqn21", 40, dhRef - dhProp);
              p.eq("QZ_Eqn22", 40, single(dhCorr));
            });
        // The correction goes to the reaction's own phase, named by its PHASE, not by the loop.
        p.loop(over(ph, (configuration()->*&QZ_KOBRXNCFG::ACTIVEPHASE).set()), [&] {
          p.when(contains(singleton(e->*&U::PHASE), ph), [&] {
             p.eq("QZ_Eqn23", 40, Expr(external(&D::DHRXNCORRPHASE).at(e->*&U::PHASE, r)) - dhCorr);
           }).otherwise([&] { p.eq("QZ_Eqn24", 40, single(external(&D::DHRXNCORRPHASE).at(ph, r))); });
        });
      });
    });
    return p;
  }();
  return program;
}
