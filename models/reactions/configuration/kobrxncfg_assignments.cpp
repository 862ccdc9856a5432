// The configuration's own assignments: each class and reaction gets its kinetics class and sub-class,
// each reaction the components its rate uses, the configuration the phases of its reactions, and
// reversible reactions with automatic reverse parameters their reverse exponents. All in the first
// pass: the configuration has no internal index set.
#include "declarations/assignments/program.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/configuration/reaction_configuration.h"

namespace {

using vorta3::gather;

// The parameter union of the reaction at position i, null when RXNLIST(i) names none.
QZ_KOBRXNPARAMUNION* reactionAt(QZ_KOBRXNCFG& cfg, int i) {
  auto* name = cfg.RXNLIST.FindElement(i);
  return name ? cfg.RXNPARAM.FindElement(name->String()) : nullptr;
}

}  // namespace

QZ_SetValue* QZ_KOBRXNCFG::CollectLhhwAdsorptionComponents(int i) {
  static QZ_SetValue result(vt::Set);
  QZ_KOBRXNPARAMUNION* reaction = reactionAt(*this, i);
  vorta3::gatherAdsorbing(result, reaction ? reaction->LHHW.FindElement(1) : nullptr);
  return &result;
}

QZ_SetValue* QZ_KOBRXNCFG::CollectGlhhwAdsorptionComponents(int i, int k) {
  static QZ_SetValue result(vt::Set);
  QZ_KOBRXNPARAMUNION* reaction = reactionAt(*this, i);
  QZ_KOBCLSPARAMUNION* cls = reaction ? CLSPARAM.FindElement(k) : nullptr;
  vorta3::gatherAdsorbing(
      result, cls ? cls->GLHHW.FindElement(static_cast<int>(reaction->ISUBCLS.Integer())) : nullptr);
  return &result;
}

QZ_SetValue* QZ_KOBRXNCFG::CollectReactionPhases() {
  static QZ_SetValue result(vt::Set);
  result.Clear(0);
  bool first = true;
  QZ_StringSetIter r(RXNSET.v());
  while (r.Next()) {
    auto* reaction = RXNPARAM.FindElement(r.v());
    if (reaction) gather(result, first, QZ_SetValue(reaction->PHASE.String()));
  }
  return &result;
}

qz_long QZ_KOBRXNCFG::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_KOBRXNCFG::AssignmentStatements() {
  using C = QZ_KOBRXNCFG;
  using U = QZ_KOBRXNPARAMUNION;
  static const decl::AssignmentProgram program = [] {
    decl::AssignmentProgram p;
    const decl::IntIndex i = p.intIndex(), k = p.intIndex();
    const decl::TextIndex r = p.textIndex(), x = p.textIndex();
    const auto self = decl::self<C>();
    const auto classOf = [](const auto& unionRef) { return unionRef->*&QZ_RXNCLSDEFSTRUCT::RXNCLASS; };

    p.assign(1, decl::member(&C::ID), decl::val::text("KOB"));
    p.loop(decl::over(k, decl::member(&C::CLSSET).set()), [&] {
      p.assign(2, classOf(self.at(&C::CLSPARAM, k)), decl::val::read(self.at(&C::ACTIVECLS, k)));
    });
    // A position whose name is no reaction of RXNSET addresses no union: its statements are skipped,
    // with one record of the missing element.
    p.loop(decl::over(i, decl::member(&C::RXNLISTSET).set()), [&] {
      const auto name = self.at(&C::RXNLIST, i);
      const auto reaction = self.at(&C::RXNPARAM, name);
      p.when(decl::exists(reaction), [&] {
        p.assign(3, classOf(reaction), decl::val::read(self.at(&C::ACTIVECLS, self.at(&C::RXNCLS, name, 1))));
        p.assign(4, reaction->*&U::ISUBCLS, decl::val::read(self.at(&C::RXNCLS, name, 2)));
      });
    });
    // The components a reaction's rate uses: its reactants, products and both driving forces', and
    // for LHHW and GLHHW its adsorbing components. The parameters those are read from must exist: a
    // GLHHW class holds one sub-class only, so a reaction of another sub-class is skipped and recorded.
    p.loop(decl::over(i, decl::member(&C::RXNLISTSET).set()), [&] {
      const auto reaction = self.at(&C::RXNPARAM, self.at(&C::RXNLIST, i));
      const decl::SetSource own = decl::unite(
          decl::unite(decl::unite((reaction->*&U::REACTANTS).set(), (reaction->*&U::PRODUCTS).set()),
                      (reaction->*&U::ACTIVECOMPS).set()),
          (reaction->*&U::ACTIVECOMPSREV).set());
      const auto comps = reaction->*&U::RXNCOMPS;
      p.when(decl::exists(reaction), [&] {
        p.when(decl::equals(classOf(reaction), "LHHW"),
               [&] {
                 p.when(decl::exists(reaction.at(&U::LHHW, 1)), [&] {
                   p.assign(
                       5, comps,
                       decl::val::set(decl::unite(own, decl::built(&C::CollectLhhwAdsorptionComponents, i))));
                 });
               })
            .elseIf(decl::equals(classOf(reaction), "GLHHW"),
                    [&] {
                      p.loop(decl::over(k, decl::member(&C::CLSSET).set()), [&] {
                        const auto cls = self.at(&C::CLSPARAM, k);
                        p.when(decl::equals(classOf(cls), "GLHHW") &&
                                   decl::exists(cls.at(&QZ_KOBCLSPARAMUNION::GLHHW, reaction->*&U::ISUBCLS)),
                               [&] {
                                 p.assign(6, comps,
                                          decl::val::set(decl::unite(
                                              own, decl::built(&C::CollectGlhhwAdsorptionComponents, i, k))));
                               });
                      });
                    })
            .otherwise([&] { p.assign(7, comps, decl::val::set(own)); });
      });
    });
    p.assign(8, decl::member(&C::ACTIVEPHASE), decl::val::set(decl::built(&C::CollectReactionPhases)));
    // The reverse exponent: the forward one plus the stoichiometric coefficient in the reaction's
    // phase, each 0 where the component has none; the coefficient is read only for a reactant or
    // product.
    p.loop(decl::over(r, decl::member(&C::RXNSET).set()), [&] {
      const auto reaction = self.at(&C::RXNPARAM, r);
      p.when(decl::equals(reaction->*&U::REVERSIBLE, "Yes") &&
                 decl::equals(reaction->*&U::REVPARAMCALC, "Automatic") &&
                 !decl::equals(classOf(reaction), "Equil"),
             [&] {
               p.loop(decl::over(x, (reaction->*&U::ACTIVECOMPSREV).set()), [&] {
                 const auto target = reaction.at(&U::EXPONENTREV, x);
                 const decl::Value exponent = decl::val::read(reaction.at(&U::EXPONENT, x));
                 const decl::Value nu = decl::val::read(
                     self.at(&C::CSTOICH, reaction->*&U::PHASE, x).at(&QZ_CSTOICHPARAM::COEF, r));
                 const decl::Condition stoichiometric = decl::contains(
                     decl::unite((reaction->*&U::REACTANTS).set(), (reaction->*&U::PRODUCTS).set()), x);
                 const decl::Condition driving = decl::contains((reaction->*&U::ACTIVECOMPS).set(), x);
                 p.when(stoichiometric && driving, [&] { p.assign(9, target, decl::val::sum(exponent, nu)); })
                     .elseIf(stoichiometric, [&] { p.assign(10, target, nu); })
                     .elseIf(driving, [&] { p.assign(11, target, exponent); })
                     .otherwise([&] { p.assign(12, target, decl::val::real(0.0)); });
               });
             });
    });
    return p;
  }();
  return program;
}
