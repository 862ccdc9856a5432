// The reaction model's statements and equations: the names and numbers its distributions and
// converters need, then the phases' molar weights, the components' generation rates and the
// heat-of-reaction corrections. M, the configuration model, is the element ICFG of the holder's
// IRXNCFGMODEL; an ICFG that names none is recorded once and every equation that reads M is skipped.
#include <string>

#include "declarations/assignments/program.h"
#include "declarations/equations/equations.h"
#include "declarations/equations/registration_reports.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/configuration/kobrxnmodel.h"

namespace {

using namespace decl;
using M = QZ_KOBRXNMODEL;
using Cfg = QZ_KOBRXNBASECFG;
using CfgModel = QZ_KOBRXNCFGMODEL;
using Dist = QZ_KOBRXNDISTUNION;
using ClsDist = QZ_KOBCLSDISTUNION;

Ref<Cfg> configuration() { return member(&M::IRXNCFG).structure(); }
Ref<CfgModel> configurationModel() { return external(&M::IRXNCFGMODEL).at(member(&M::ICFG)); }

// The reaction at r of the configuration's RXNSET, its distribution and parameters (arrays over
// RXNSET) and the configuration, for the reports below, which read what the run settled.
struct ReactionAt {
  std::string name;
  QZ_KOBRXNCFG* configuration = nullptr;
  const QZ_KOBRXNDISTUNION* distribution = nullptr;
  const QZ_KOBRXNPARAMUNION* parameters = nullptr;
  // Whether the distribution is the reaction's: its name is there once a position of RXNLIST names it.
  bool named() const {
    return distribution && VXValue::CompareCI(distribution->IRXN.fv().String(), name.c_str()) == 0;
  }
};
ReactionAt reactionAt(const Context& c, TextIndex r) {
  ReactionAt out;
  out.name = r.value(c);
  auto* model = dynamic_cast<M*>(c.model);
  out.configuration = model ? dynamic_cast<QZ_KOBRXNCFG*>(model->IRXNCFG.Structure()) : nullptr;
  if (!out.configuration) return out;
  out.distribution = model->RXNDIST.FindElement(out.name.c_str());
  out.parameters = out.configuration->RXNPARAM.FindElement(out.name.c_str());
  return out;
}
std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A reaction of RXNSET that no position of RXNLIST names: its distribution has no reaction, finds no
// status and states neither a rate model nor the zero rate, while COMPRATE sums RATE(r).
RawStatement reportReactionWithoutStatus(TextIndex r) {
  return reportAtRegistration("RXNSTATUS", [r](const Context& c) -> std::string {
    const ReactionAt at = reactionAt(c, r);
    if (!at.distribution || at.named()) return "";
    return "reaction " + quoted(at.name) +
           " is at no position of RXNLIST, so its rate distribution finds no status for it: no equation "
           "states its rate RATE(" +
           quoted(at.name) + ")";
  });
}

// A reaction whose class number ACTIVECLS lacks, or whose class text is no kinetics class: no rate
// model states its rate while it is on. Named as the user wrote them.
RawStatement reportReactionOfNoKineticsClass(TextIndex r) {
  return reportAtRegistration("RXNCLASS", [r](const Context& c) -> std::string {
    const ReactionAt at = reactionAt(c, r);
    if (!at.named() || !at.parameters) return "";
    const int number = at.distribution->ICLS.fv().Integer();
    const std::string reaction = "reaction " + quoted(at.name) + " is of class " + std::to_string(number);
    if (!at.configuration->QZ_ACTIVECLS_SET1.fv().Contains(number))
      return reaction + ", which ACTIVECLS does not hold: no class of the configuration gives its kinetics";
    auto* cls = at.configuration->ACTIVECLS.FindElement(number);
    const std::string text = cls ? cls->fv().String() : "";
    const VXValue& valid = *at.parameters->RXNCLASS.QZ_DefaultVALID();
    std::string names;
    for (int k = 0; k < valid.SetSize(); ++k) {
      if (VXValue::CompareCI(valid.String(k), text.c_str()) == 0) return "";
      names += (k ? (k + 1 == valid.SetSize() ? " or " : ", ") : "") + quoted(valid.String(k));
    }
    return reaction + ", " + quoted(text) + ", which is no kinetics class (" + names +
           "): no rate model is made for it";
  });
}

}  // namespace

qz_long QZ_KOBRXNMODEL::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const AssignmentProgram& QZ_KOBRXNMODEL::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const IntIndex i = p.intIndex(), k = p.intIndex();
    const TextIndex r = p.textIndex();
    const auto cfg = configuration();
    const auto self = decl::self<M>();
    const Value name = val::structureName(member(&M::IRXNCFG));
    p.loop(over(i, (cfg->*&Cfg::CONCTYPESET).set()), [&] {
      const auto converter = self.at(&M::DRVFORCE, i);
      p.assign(1, converter->*&QZ_MF2CONC::CBASIS, val::read(cfg.at(&Cfg::ACTIVECONCTYPE, i, 2)));
      p.assign(2, converter->*&QZ_MF2CONC::PHASE, val::read(cfg.at(&Cfg::ACTIVECONCTYPE, i, 1)));
    });
    p.assign(3, dereferenced(member(&M::IDRVFORCE)->*&QZ_CALCCONC::IRXNCFG), name);
    p.loop(over(k, (cfg->*&Cfg::CLSSET).set()),
           [&] { p.assign(4, dereferenced(self.at(&M::CLSDIST, k)->*&ClsDist::IRXNCFG), name); });
    p.loop(over(r, (cfg->*&Cfg::RXNSET).set()),
           [&] { p.assign(5, dereferenced(self.at(&M::RXNDIST, r)->*&Dist::IRXNCFG), name); });
    p.loop(over(k, (cfg->*&Cfg::CLSSET).set()), [&] {
      p.assign(6, self.at(&M::CLSDIST, k)->*&ClsDist::ICLS, val::integer(k));
      p.assign(7, self.at(&M::CLSDIST, k)->*&ClsDist::ICLSCONCTYPE, val::read(cfg.at(&Cfg::CLSCONCTYPE, k)));
    });
    // The distributions by the reaction's name at each position of the list.
    p.loop(over(i, (cfg->*&Cfg::RXNLISTSET).set()), [&] {
      const auto reaction = cfg.at(&Cfg::RXNLIST, i);
      const auto distribution = self.at(&M::RXNDIST, reaction);
      p.assign(8, distribution->*&Dist::IRXN, val::read(reaction));
      p.assign(9, distribution->*&Dist::ICLS, val::read(cfg.at(&Cfg::RXNCLS, reaction, 1)));
      p.assign(10, distribution->*&Dist::ISUBCLS, val::read(cfg.at(&Cfg::RXNCLS, reaction, 2)));
      p.assign(11, distribution->*&Dist::IRXNCONCTYPE, val::read(cfg.at(&Cfg::RXNCONCTYPE, reaction)));
    });
    return p;
  }();
  return program;
}

const Program& QZ_KOBRXNMODEL::EquationProgram() {
  static const Program program = [] {
    Program p;
    const TextIndex ph = p.textIndex(), c = p.textIndex(), r = p.textIndex();
    const auto cfg = configuration();
    const auto model = configurationModel();
    const auto self = decl::self<M>();
    const auto phases = [&] { return (cfg->*&Cfg::ACTIVEPHASE).set(); };
    const auto holdup = self.at(&M::HOLDUP, ph);
    const auto correction = self.at(&M::QRXNCORRPHASE, ph);
    // RATE(r) of a reaction that no rate model and no zero rate state is named by COMPRATE all the
    // same: registration says so, once for each such reaction.
    p.loop(over(r, (cfg->*&Cfg::RXNSET).set()), [&] {
      p.raw(reportReactionWithoutStatus(r));
      p.raw(reportReactionOfNoKineticsClass(r));
    });
    p.when(exists(model), [&] {
      p.loop(over(ph, phases()), [&] {
        const auto z = self.at(&M::Z, ph, c);
        p.eq("QZ_Eqn1", 83,
             self.at(&M::MW, ph) * sum({over(c, components())}, z) -
                 sum({over(c, intersect((model->*&QZ_ModelType::ComponentList).set(), components()))},
                     model.at(&CfgModel::MWS, c) * z));
      });
      p.loop({over(c, components()), over(ph, phases())}, [&] {
        const auto stoichiometry = cfg.at(&Cfg::CSTOICH, ph, c);
        p.eq("QZ_Eqn2", 84,
             self.at(&M::COMPRATE, ph, c) -
                 (model->*&CfgModel::HOMFRACREAC) * holdup *
                     sum({over(r, (stoichiometry->*&QZ_CSTOICHPARAM::ACTIVERXN).set())},
                         model.at(&CfgModel::TOTALACT, r) * self.at(&M::RATE, r) *
                             stoichiometry.at(&QZ_CSTOICHPARAM::COEF, r)));
      });
      p.when(equals(model->*&CfgModel::CALCHEATOFREACTION, "Yes"), [&] {
         p.loop(over(ph, phases()), [&] {
           p.eq("QZ_Eqn3", 85,
                correction - sum({over(r, (cfg->*&Cfg::RXNSET).set())},
                                 model.at(&CfgModel::DHRXNCORRPHASE, ph, r) * self.at(&M::RATE, r) * holdup));
         });
         p.eq("QZ_Eqn4", 85, member(&M::QRXNCORR) - sum({over(ph, phases())}, correction));
       }).otherwise([&] {
        p.loop(over(ph, phases()), [&] { p.eq("QZ_Eqn5", 85, single(correction)); });
        p.eq("QZ_Eqn6", 85, single(member(&M::QRXNCORR)));
      });
    });
    return p;
  }();
  return program;
}
