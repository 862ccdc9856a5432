/*
 * Spans the 32 variants of the five-class reaction sample, gives each its settings, and checks the
 * model tree that a run of them leaves. LayerChecks first finds the reactor, the configuration
 * CFG1 and the two models under the reactor, then goes through the reactions and notes which rate
 * model belongs to which. After that it walks the report's models: their equations are matched
 * against row files and their number against a formula over the case's sets. The formulas depend
 * on the notes made for the reactions, so that order has to stay. Failures are collected as lines,
 * and a caller that passes a tree also gets the type, count and equation names of each model.
 */
#include "tests/scenarios/reaction_layer.h"

#include <functional>
#include <memory>
#include <set>

#include "host/equations.h"
#include "host/flowsheet.h"
#include "host/model.h"
#include "host/parse.h"
#include "host/parse_tree.h"
#include "host/print.h"
#include "models/reactions/configuration/kobclsdistunion.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/configuration/kobrxndistunion.h"
#include "models/reactions/configuration/kobrxnmodel.h"
#include "models/reactions/configuration/kobrxnparamunion.h"
#include "models/reactions/custom/customrxnparam.h"
#include "models/reactions/custom/customrxnrate.h"
#include "models/reactions/equilibrium/equilclsparam.h"
#include "models/reactions/equilibrium/equilrxnrate.h"
#include "models/reactions/glhhw/glhhwclsdist.h"
#include "models/reactions/glhhw/glhhwclsparam.h"
#include "models/reactions/glhhw/glhhwrxnrate.h"
#include "models/reactions/lhhw/lhhwrxnparam.h"
#include "models/reactions/lhhw/lhhwrxnrate.h"
#include "models/reactions/power_law/powerlawrxnrate.h"
#include "models/reactions/user/userreaction.h"
#include "models/reactions/utilities/adsparam.h"
#include "models/reactions/utilities/calcconc.h"
#include "models/reactions/utilities/calcdhrxn.h"
#include "models/reactions/utilities/calckeq.h"
#include "models/reactions/utilities/mf2conc.h"
#include "models/reactor/vorta3.h"
#include "tests/scenarios/run_case.h"
#include "tests/support/equation_rows.h"
#include "tools/tekmo/case_file.h"

namespace reactionlayer {

std::vector<Case> allCases() {
  std::vector<Case> out;
  // The bits of k are the five flags, 16 for the first and 1 for the last, so that each
  // combination occurs once. For example k = 21 is 16 + 4 + 1 and sets the first, third and fifth.
  for (int k = 0; k < 32; ++k)
    out.push_back({(k & 16) != 0, (k & 8) != 0, (k & 4) != 0, (k & 2) != 0, (k & 1) != 0});
  return out;
}

std::string describe(const Case& c) {
  return std::string("PROPOPTION ") + (c.simple ? "Simple" : "Rigorous") + ", POWMETHOD " +
         (c.procedure ? "Procedure" : "Standard") + ", CALCHEATOFREACTION " + (c.noHeats ? "No" : "Yes") +
         ", R1 " + (c.irreversible ? "irreversible" : "reversible (Automatic)") + ", R2 " +
         (c.r2Off ? "off" : "on");
}

// One letter for each flag keeps the 32 tags distinct. A case with simple, noHeats and r2Off set
// and the other two clear is five_classes_SN0rx.
std::string tag(const Case& c) {
  return std::string("five_classes_") + (c.simple ? "S" : "R") + (c.procedure ? "P" : "N") +
         (c.noHeats ? "0" : "H") + (c.irreversible ? "i" : "r") + (c.r2Off ? "x" : "o");
}

// Read from the file at each call, so that a caller may change the settings it gets.
tekmo::Settings sample() {
  return tekmo::cli::readCaseFile(std::string(VORTA3_TEST_DATA) + "/reactor_five_classes_case.json");
}

namespace {

// Changes the first entry with exactly this name in the first global structure, or appends one, so
// the quotes and indices in a name have to match those of the sample.
void put(tekmo::Settings& s, const std::string& name, const std::string& text) {
  auto& values = s.globalStructures.front().values;
  for (auto& v : values)
    if (v.name == name) {
      v.text = text;
      return;
    }
  values.push_back({name, text});
}

}  // namespace

// Four of the options are written for either state of their flag, so these do not depend on what
// the sample file happens to set.
tekmo::Settings settingsOf(const Case& c) {
  tekmo::Settings s = sample();
  put(s, "PROPOPTION", c.simple ? "Simple" : "Rigorous");
  put(s, "POWMETHOD", c.procedure ? "Procedure" : "Standard");
  put(s, "CALCHEATOFREACTION", c.noHeats ? "No" : "Yes");
  put(s, "RXNPARAM(\"R1\").REVERSIBLE", c.irreversible ? "No" : "Yes");
  // The status is written only to switch R2 off; otherwise the value of the sample stands.
  if (c.r2Off) put(s, "RXNPARAM(\"R2\").STATUS", "Off");
  // The simple heats of reaction read their configuration model's temperature, which no link of the
  // reactor states: the run says to fix it, as a user does.
  if (c.simple && !c.noHeats) s.values.push_back({"IRXNCFGMODEL(1).T.SPEC", "Fixed"});
  return s;
}

namespace {

using testsupport::rows::RowFile;

int size(const VXValue& set) { return set.SetSize(); }
// Compares without regard to case, so "Yes" and "YES" are the same option.
bool is(const VXValue& option, const char* text) { return VXValue::CompareCI(option.String(), text) == 0; }

// Where the rows of a type are: a file, and for rows another type's file states, their group's
// distance and the start of the names borrowed (the LHHW rate constant is the power law's).
struct RowSource {
  // Not owned: the row files are held by the map inside rowFiles.
  const RowFile* file;
  // Added to the group of a row to give the offset the equation must have; zero for a type's own
  // file.
  int shift = 0;
  // Read only when shift is not zero.
  std::string borrowed;
};

// The row files of each model type, read once.
const std::map<std::string, std::vector<RowSource>>& rowFiles() {
  // The function runs once, at the first call. The inner map is static too, because the sources
  // returned keep plain pointers to the files it owns.
  static const auto files = [] {
    static std::map<std::string, std::unique_ptr<RowFile>> read;
    auto file = [](const char* name) {
      // The first request for a name makes an empty pointer and fills it; a later one finds the
      // file already read. The power-law file is asked for twice and read once.
      auto& f = read[name];
      if (!f) f = std::make_unique<RowFile>(name);
      return f.get();
    };
    // Both files serve two model types each, so they are fetched once and named twice below.
    const auto utilities = file("reaction_utilities.rows"), glhhw = file("reaction_glhhw.rows");
    auto own = [](const RowFile* f) { return RowSource{f, 0, ""}; };
    return std::map<std::string, std::vector<RowSource>>{
        {"POWERLAWRXNRATE", {own(file("reaction_power_law.rows"))}},
        {"LHHWRXNRATE",
         {own(file("reaction_lhhw.rows")), {file("reaction_power_law.rows"), 10, "RateConstant"}}},
        {"GLHHWRXNRATE", {own(glhhw)}},
        {"GLHHWCLSDIST", {own(glhhw)}},
        {"EQUILRXNRATE", {own(file("reaction_equilrxnrate.rows"))}},
        {"CUSTOMRXNRATE", {own(file("reaction_custom.rows"))}},
        {"CALCDHRXN", {own(utilities)}},
        {"CALCKEQ", {own(utilities)}},
        {"CALCCONC", {own(file("reaction_calcconc.rows"))}},
        {"MF2CONC", {own(file("reaction_mf2conc.rows"))}},
        {"KOBRXNCFGMODEL", {own(file("reaction_cfgmodel.rows"))}},
        {"KOBRXNMODEL", {own(file("reaction_model.rows"))}},
        {"KOBRXNDISTUNION", {own(file("reaction_distunion.rows"))}},
        {"USERREACTION", {own(file("userreaction.rows"))}},
    };
  }();
  return files;
}

// Every equation the model stated (procedure equations apart) is an instance of a row of its type's
// files with the same name and group, and every condition of a block one of its condition row.
void holdRows(QZ_ModelType& model, const std::string& where, const std::vector<RowSource>& files,
              const std::function<void(const std::string&)>& fail) {
  const tekmo::ModelEquations& eqs = model.Equations();
  for (const tekmo::StatedEquation& eq : eqs.equations()) {
    // Procedure equations are passed over entirely: they need no row.
    if (eq.procedure) continue;
    std::string error;
    // An equation whose recorded nodes make no tree is reported with the reason, and the check
    // goes on with the next one.
    auto recorded = tekmo::treeOf(eq.nodes, &model, true, &error);
    if (!recorded) {
      fail(where + " " + eq.name + ": " + error);
      continue;
    }
    // Only the recorded tree is treated this way before the match; the pattern of the row is used
    // as it stands. The conditions below are handled alike.
    recorded = testsupport::rows::detail::withoutStructureNames(std::move(*recorded));
    // Several rows may share a name and a group, so one match among them is enough. Keeping the
    // two flags apart tells an equation no row mentions from one whose row exists but has another
    // form.
    bool named = false, held = false;
    for (const RowSource& f : files)
      for (const auto& row : f.file->rows()) {
        // For the LHHW rate, which borrows with a shift of 10, a power-law row in group 3 would
        // answer for an equation at offset 13.
        if (row.condition || row.stated != eq.name || row.group + f.shift != eq.offset) continue;
        // From a borrowed file only the rows whose names start with the borrowed text count, so
        // the other power-law rows cannot answer for an LHHW equation.
        if (f.shift && row.stated.rfind(f.borrowed, 0) != 0) continue;
        named = true;
        held = held || tekmo::matches(row.pattern, *recorded);
      }
    if (!named)
      fail(where + " states " + eq.name + " in group " + std::to_string(eq.offset) + ", which no row states");
    else if (!held)
      fail(where + " " + eq.name + " is no instance of its rows: " + tekmo::printStated(eq, &model));
  }
  for (const tekmo::ConditionalBlock& b : eqs.conditionalBlocks()) {
    const RowFile* file = nullptr;
    // Conditions are found by the block's name alone; shift and borrowed play no part. If two
    // files had the name, the later one would be used.
    for (const RowSource& f : files)
      if (f.file->hasCondition(b.name)) file = f.file;
    if (!file) {
      fail(where + " states the block " + b.name + ", which no row states");
      continue;
    }
    std::string error;
    const auto recorded = tekmo::treeOf(b.condition, &model, true, &error);
    // A condition that makes no tree fails with the same line as one that does not match; the test
    // for it comes first because the match dereferences the tree.
    if (!recorded ||
        !tekmo::matches((*file)[b.name].pattern, testsupport::rows::detail::withoutStructureNames(*recorded)))
      fail(where + " the condition of " + b.name +
           " is no instance of its row: " + tekmo::printCondition(b, &model));
  }
}

// The layer's checks over a settled run.
class LayerChecks {
 public:
  // Keeps references to the report and to the list of lines, so both must outlive the object.
  LayerChecks(tekmo::Session& session, const tekmo::RunReport& report, std::vector<std::string>& out,
              Tree* tree, bool reactorResiduals)
      : m_report(report), m_out(out), m_tree(tree), m_reactorResiduals(reactorResiduals) {
    // Either pointer may be null, when the root is no such reactor or the flowsheet holds no such
    // configuration; run tests both before it uses them.
    m_reactor = dynamic_cast<QZ_VORTA3*>(session.root());
    m_cfg = dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure("CFG1"));
  }

  void run() {
    // Reaching the limit is reported and the checks go on, whereas a missing object below ends
    // them, since everything after it reads that object.
    if (m_report.passes >= 50) fail("the tree settled only at the driver's pass limit");
    if (!m_reactor || !m_cfg) return fail("no reactor or no configuration CFG1");
    // The number of components, the n of the formulas in countOf.
    m_components = m_reactor->ComponentList.fv().SetSize();
    m_model = m_reactor->IRXNMODEL.FindElement(1);
    m_cfgModel = m_reactor->IRXNCFGMODEL.FindElement(1);
    if (!m_model || !m_cfgModel) return fail("no reaction model or configuration model 1");
    QZ_KOBRXNMODEL& model = *m_model;
    QZ_KOBRXNCFGMODEL& cfgModel = *m_cfgModel;
    // Has to come before the loop over the models: it fills the maps from which countOf learns the
    // reaction and the class of a rate model.
    rateModels(model);
    // The heat submodel, there while heats are computed, reads the same configuration.
    if (cfgModel.QZ_CALCDHRXN_SET1.fv().SetSize() != (is(m_cfg->CALCHEATOFREACTION.fv(), "Yes") ? 1 : 0))
      fail("the heat submodel's set is " + cfgModel.QZ_CALCDHRXN_SET1.fv().Describe());
    else if (auto* heats =
                 cfgModel.QZ_CALCDHRXN_SET1.fv().SetSize() ? cfgModel.CALCDHRXN.FindElement(1) : nullptr;
             heats && std::string(heats->IRXNCFG.fv().String()) != "CFG1")
      fail(std::string("CALCDHRXN names ") + heats->IRXNCFG.fv().String());
    for (const tekmo::ModelReport& m : m_report.models) {
      // The number stated includes the equations of the base results, which the formulas leave
      // out. With 10 stated and a base of 3, the formula has to give 7.
      const int count = m.stated - tekmo::baseResults().equations;
      // Filled before the test for row files, so the tree also holds the models that are not
      // checked further.
      if (m_tree) {
        Stated& s = (*m_tree)[m.path];
        s.type = m.type;
        s.count = count;
        for (const auto& eq : m.model->Equations().equations()) {
          s.names.push_back(eq.name);
          if (m_reactorResiduals && m.model == m_reactor)
            s.residuals.push_back(tekmo::printStated(eq, m_reactor));
        }
      }
      // The row files are listed without the prefix, so QZ_CALCKEQ is looked up as CALCKEQ; the
      // tree keeps the type as reported.
      const std::string type = m.type.rfind("QZ_", 0) == 0 ? m.type.substr(3) : m.type;
      const auto files = rowFiles().find(type);
      // A type without row files is neither matched nor counted.
      if (files == rowFiles().end()) continue;
      holdRows(*m.model, m.path, files->second, [&](const std::string& line) { fail(line); });
      const int expected = countOf(*m.model, model, cfgModel);
      if (expected != count)
        fail(m.path + " (" + type + ") stated " + std::to_string(count) + " equations, its sets make " +
             std::to_string(expected));
    }
  }

 private:
  // Passes on the first 12 lines and only counts the rest, so that one fault repeated over many
  // models does not flood the output.
  void fail(const std::string& line) {
    if (++m_lines <= 12) m_out.push_back(line);
  }
  // The element is dereferenced without a test, so r must be a reaction that the configuration has
  // parameters for.
  QZ_KOBRXNPARAMUNION& entry(const std::string& r) const { return *m_cfg->RXNPARAM.FindElement(r.c_str()); }
  // The reaction's three statuses: its parameters', the configuration model's and the reaction model's.
  bool switchedOn(const std::string& r) const {
    // A status element that is not there counts as off, as does any one of the three that is not
    // "On".
    auto* a = m_cfgModel->RXNSTATUS.FindElement(r.c_str());
    auto* b = m_model->RXNSTATUS.FindElement(r.c_str());
    return is(entry(r).STATUS.fv(), "On") && a && is(a->fv(), "On") && b && is(b->fv(), "On");
  }
  bool reversible(const std::string& r) const { return is(entry(r).REVERSIBLE.fv(), "Yes"); }
  bool standardPowers(const QZ_KOBRXNCFGMODEL& cm) const { return is(cm.POWMETHOD.fv(), "Standard"); }
  bool simple() const { return is(m_cfg->PROPOPTION.fv(), "Simple"); }
  // A forward part, a reverse part and a rate, as the power-law, LHHW and GLHHW rate models state them.
  int forwardReverseRate(const std::string& r, int irreversibleCount) const {
    const QZ_KOBRXNPARAMUNION& e = entry(r);
    // With two components in each direction a reversible reaction makes 2 + 1, then 3 + 2 + 1,
    // then 1 for the rate: 10 in all. Made irreversible, the middle part becomes the number passed
    // in, so that 3 gives 7 and the 4 of LHHW gives 8.
    return size(e.ACTIVECOMPS.fv()) + 1 +
           (reversible(r) ? 3 + size(e.ACTIVECOMPSREV.fv()) + 1 : irreversibleCount) + 1;
  }

  // One rate model for every switched-on reaction, of its class, bound to the configuration, and for
  // every switched-off one the distribution's zero rate at offset 82 and no rate model.
  void rateModels(QZ_KOBRXNMODEL& model) {
    const VXValue& reactions = m_cfg->RXNSET.fv();
    for (int k = 0; k < reactions.SetSize(); ++k) {
      const std::string r = reactions.String(k);
      QZ_KOBRXNDISTUNION* dist = model.RXNDIST.FindElement(r.c_str());
      // Without a distribution there is nothing further to check for this reaction, and the next
      // one is taken.
      if (!dist) {
        fail("no rate distribution of " + r);
        continue;
      }
      std::vector<std::pair<std::string, QZ_ModelType*>> rates;
      // Notes the model as a rate model of this reaction, files the reaction under the model's
      // address for countOf, and checks that the model names the same configuration.
      auto take = [&](const char* kind, QZ_ModelType* m, const VXValue& cfg) {
        if (!m) return;
        rates.emplace_back(kind, m);
        m_reactionOf[m] = r;
        if (std::string(cfg.String()) != "CFG1")
          fail(std::string(kind) + " of " + r + " names " + cfg.String());
      };
      if (auto* m = dist->POWERLAW.FindElement(1)) {
        take("POWERLAW", m, m->IRXNCFG.fv());
        // The power law has its equilibrium constant as an array element that may be absent; the
        // equilibrium class below has it as a plain member, so its address can be taken directly.
        if (auto* keq = m->EQUILCALC.FindElement(1)) keqOf(keq, r);
      }
      if (auto* m = dist->LHHW.FindElement(1)) take("LHHW", m, m->IRXNCFG.fv());
      if (auto* m = dist->GLHHW.FindElement(1)) take("GLHHW", m, m->IRXNCFG.fv());
      if (auto* m = dist->EQUIL.FindElement(1)) {
        take("EQUIL", m, m->IRXNCFG.fv());
        // The class number stands in the distribution, so it is kept here for countOf, which needs
        // it to find the class parameters.
        m_classOf[m] = dist->ICLS.fv().Integer();
        keqOf(&m->EQUILCALC, r);
      }
      if (auto* m = dist->CUSTOM.FindElement(1)) take("CUSTOM", m, m->IRXNCFG.fv());
      const bool on = switchedOn(r);
      const std::string cls = entry(r).RXNCLASS.fv().String();
      // The size is tested first, so the front of an empty list is never read. The kind and the
      // class are compared without regard to case.
      if (on && (rates.size() != 1 || !is(VXValue::FromString(rates.front().first.c_str()),
                                          cls == "PowerLaw" ? "POWERLAW" : cls.c_str())))
        fail(r + " (" + cls + ", on) has " + std::to_string(rates.size()) +
             " rate models, one of its class expected");
      if (!on && !rates.empty()) fail(r + " is off and has a rate model");
      const auto& eqs = dist->Equations().equations();
      if (!on) {
        // Printed from the reaction model, whose RATE it is.
        const std::string want = "single(RATE(\"" + r + "\")) at offset 82";
        // The text is printed only when there is exactly one equation; otherwise their number
        // takes its place, which cannot equal the wanted text and so is reported.
        const std::string got = eqs.size() == 1 ? tekmo::printStated(eqs.front(), &model) + " at offset " +
                                                      std::to_string(eqs.front().offset)
                                                : std::to_string(eqs.size()) + " equations";
        if (got != want) fail(r + " is off: its distribution states " + got + ", " + want + " expected");
      } else if (!eqs.empty()) {
        fail(r + " is on and its distribution states " + eqs.front().name);
      }
    }
  }
  // Files the reaction and checks the configuration as take does, but adds nothing to rates: an
  // equilibrium constant must not count as a second rate model.
  void keqOf(QZ_CALCKEQ* keq, const std::string& r) {
    m_reactionOf[keq] = r;
    if (std::string(keq->IRXNCFG.fv().String()) != "CFG1")
      fail("CALCKEQ of " + r + " names " + keq->IRXNCFG.fv().String());
  }

  // The count each model's equations give for the case's sets.
  int countOf(QZ_ModelType& object, QZ_KOBRXNMODEL& model, QZ_KOBRXNCFGMODEL& cm) {
    const int n = m_components;
    const VXValue& phases = m_cfg->ACTIVEPHASE.fv();
    // Filled for rate models and equilibrium constants only. For other types r stays empty and
    // their branches must not use it.
    const auto reaction = m_reactionOf.find(&object);
    const std::string r = reaction == m_reactionOf.end() ? "" : reaction->second;
    if (auto* m = dynamic_cast<QZ_POWERLAWRXNRATE*>(&object))
      return 1 + size(m->ACTIVECOMPS.fv()) + forwardReverseRate(r, 3);
    if (auto* m = dynamic_cast<QZ_GLHHWRXNRATE*>(&object))
      return 1 + size(m->ACTIVECOMPS.fv()) + forwardReverseRate(r, 3);
    if (auto* m = dynamic_cast<QZ_LHHWRXNRATE*>(&object)) {
      // Each adsorption term adds one equation for each of its own active components. With 4
      // active components and two terms of 2 and 3, the part before the forward and reverse rates
      // is 4 + 2 * 2 + 5 + 1 + 1 = 15.
      int pairs = 0;
      const VXValue& terms = m->ADSTERMSET.fv();
      for (int j = 0; j < terms.SetSize(); ++j)
        pairs += size(entry(r).LHHW.FindElement(1)->ADSPARAM.FindElement(terms.Integer(j))->ACTIVECOMPS.fv());
      return size(m->ACTIVECOMPS.fv()) + 2 * terms.SetSize() + pairs + 1 + 1 + forwardReverseRate(r, 4);
    }
    if (auto* m = dynamic_cast<QZ_GLHHWCLSDIST*>(&object)) {
      // The distribution belongs to a class and not to one reaction, so its parameters are reached
      // through the class number its link leads to and its own subclass. Without such a link the
      // result is -1, which is reported as a mismatch.
      auto* icls = dynamic_cast<QZ_INTEGERPARAMETER*>(m->ICLS.ExternalLink());
      if (!icls) return -1;
      const int cls = icls->fv().Integer();
      const int sub = m->ISUBCLS.fv().Integer();
      auto* param = m_cfg->CLSPARAM.FindElement(cls)->GLHHW.FindElement(sub);
      int pairs = 0;
      const VXValue& terms = m->ADSTERMSET.fv();
      for (int j = 0; j < terms.SetSize(); ++j)
        pairs += size(param->ADSPARAM.FindElement(terms.Integer(j))->ACTIVECOMPS.fv());
      // With 4 active components and two terms of 2 and 3 components this is 4 + 4 + 5 + 1 = 14.
      return 2 * terms.SetSize() + size(m->ACTIVECOMPS.fv()) + pairs + 1;
    }
    if (auto* m = dynamic_cast<QZ_EQUILRXNRATE*>(&object)) {
      const QZ_KOBRXNPARAMUNION& e = entry(r);
      const bool product =
          m_cfg->CLSPARAM.FindElement(m_classOf[m])->EQUIL.FindElement(1)->USECONCPRODUCT.fv().Logical();
      const int active = size(m->ACTIVECOMPS.fv());
      int count = 1 + 1;  // the solution mode and the rate's pair
      // The simple option takes the correlation's count whatever KEQMETHOD says, so it is tested
      // first. With 3 active components and the concentration product, standard powers give 2 + 3
      // + 1 = 6 and procedure powers 2 + 3 + 4 = 9. The rigorous method adds n + 1 to either, and
      // any other method leaves the 2.
      if (is(e.KEQMETHOD.fv(), "Correlation") || simple())
        count += active + (product ? (standardPowers(cm) ? 1 : active + 1) : 0);
      else if (is(e.KEQMETHOD.fv(), "Rigorous"))
        count += n + 1 + active + (product ? (standardPowers(cm) ? 1 : active + 1) : 0);
      return count;
    }
    if (auto* m = dynamic_cast<QZ_CUSTOMRXNRATE*>(&object)) {
      const QZ_CUSTOMRXNPARAM& cp = *entry(r).CUSTOM.FindElement(1);
      auto flag = [](const auto& p) { return p.fv().Logical() ? 1 : 0; };
      const int liquids = flag(cp.LIQUIDPHASE) + flag(cp.L1PHASE) + flag(cp.L2PHASE) + flag(cp.SLPHASE);
      int count = size(m->ACTIVECOMPS.fv());
      count += flag(cp.CALCULATEPSAT) * n + flag(cp.CALCULATEPP) * n;
      // Fugacity coefficients are counted for the liquids and the vapour, activity coefficients
      // for the liquids alone. With 5 components, two liquids and the vapour these are 2 * 5 * 3 =
      // 30 and 2 * 5 * 2 = 20.
      count += flag(cp.CALCULATEPHI) * 2 * n * (liquids + flag(cp.VAPORPHASE));
      count += flag(cp.CALCULATEGAMMA) * 2 * n * liquids;
      // The pH is counted for three of the four phases in liquids; SLPHASE has none.
      count += flag(cp.CALCULATEPH) * (flag(cp.LIQUIDPHASE) + flag(cp.L1PHASE) + flag(cp.L2PHASE));
      return count + 1 + size(entry(r).ACTIVECOMPS.fv()) + 4 + 1;
    }
    if (auto* m = dynamic_cast<QZ_CALCKEQ*>(&object)) {
      const QZ_KOBRXNPARAMUNION& e = entry(r);
      // As for the equilibrium rate, simple comes before the method. With 5 components the
      // rigorous method gives 9 without ions and 8 with them, and a method that is neither gives
      // 1.
      if (is(e.KEQMETHOD.fv(), "Correlation") || simple()) return 3;
      if (!is(e.KEQMETHOD.fv(), "Rigorous")) return 1;
      (void)m;
      return is(e.HASIONS.fv(), "No") ? 4 + n : 3 + n;
    }
    if (auto* m = dynamic_cast<QZ_CALCDHRXN*>(&object)) {
      int count = 0;
      // The loop takes every reaction of the set, the switched-off ones too.
      const VXValue& reactions = m_cfg->RXNSET.fv();
      for (int k = 0; k < reactions.SetSize(); ++k) {
        // The reaction's components that the list holds (all of them while it is on).
        const QZ_KOBRXNPARAMUNION& e = entry(reactions.String(k));
        // Local sets, cut down to the component list before the differences are formed. For A + B
        // to B + C the reactants are A and B, the products B and C, only C is new and only A is
        // used up.
        VXValue reactants = e.REACTANTS.fv(), products = e.PRODUCTS.fv();
        reactants *= m_reactor->ComponentList.fv();
        products *= m_reactor->ComponentList.fv();
        VXValue onlyProducts = products, onlyReactants = reactants;
        onlyProducts -= reactants;
        onlyReactants -= products;
        const auto* inerts = m->INERTS.FindElement(reactions.String(k));
        // For that reaction this adds 2 + 2 + 1 + 2 + 1 = 8, and two more for each inert. No
        // element of INERTS means no inerts.
        count += 2 + size(reactants) + size(onlyProducts) + size(products) + size(onlyReactants) +
                 2 * (inerts ? size(inerts->fv()) : 0);
        // With one phase this part is 6 for rigorous properties and 7 for simple ones, so the
        // reaction of the example makes 14 or 15.
        count += 2 + 1 + (simple() ? 3 : 2) + phases.SetSize();
      }
      return count;
    }
    if (dynamic_cast<QZ_CALCCONC*>(&object)) return size(m_cfg->CONCTYPESET.fv()) * (2 + n);
    if (auto* m = dynamic_cast<QZ_MF2CONC*>(&object)) {
      // These four bases take two equations for each component, the others one.
      static const std::set<std::string> twice = {"Mole gamma", "Molal gamma", "Fugacity", "Activity"};
      return twice.count(m->CBASIS.fv().String()) ? 2 * n : n;
    }
    if (dynamic_cast<QZ_KOBRXNCFGMODEL*>(&object))
      return size(m_cfg->RXNSET.fv()) + (simple() ? size(cm.QZ_CALCDHRXN_SET1.fv()) * (n + 1) : 0);
    if (dynamic_cast<QZ_KOBRXNMODEL*>(&object)) return phases.SetSize() * (2 + n) + 1;
    if (auto* m = dynamic_cast<QZ_KOBRXNDISTUNION*>(&object)) {
      const std::string dr = m->IRXN.fv().String();
      (void)model;
      // Agrees with rateModels: a reaction that is on leaves the distribution without equations,
      // and one that is off leaves it the zero rate.
      return switchedOn(dr) ? 0 : 1;
    }
    if (auto* m = dynamic_cast<QZ_USERREACTION*>(&object)) {
      const int reactions = m->NR.fv().Integer();
      int heats = 1;
      if (is(m->ISEXPORTEDSSMODEL.fv(), "No")) {
        // Counts the reactions whose USERHOR is "No"; the elements are numbered from 1, and a
        // missing one is not counted.
        int own = 0;
        for (int i = 1; i <= reactions; ++i)
          if (auto* h = m->USERHOR.FindElement(i); h && is(h->fv(), "No")) ++own;
        // With 2 reactions, 5 components and one such reaction, KBASE 1 gives 6 + 10 + 1 + 1 = 18,
        // and any other value gives 2 * 2 + 1 = 5. The n equations added below come on top, making
        // 23 or 10.
        heats = m->KBASE.fv().Integer() == 1 ? 3 * reactions + 2 * n + own + 1 : 2 * reactions + 1;
      }
      return n + heats;
    }
    // A type that has row files but no formula here ends up as a mismatch, so a type added to
    // rowFiles needs a branch above.
    return -1;
  }

  const tekmo::RunReport& m_report;
  std::vector<std::string>& m_out;
  // May be null, and then nothing is collected.
  Tree* m_tree;
  bool m_reactorResiduals;
  QZ_VORTA3* m_reactor = nullptr;
  QZ_KOBRXNCFG* m_cfg = nullptr;
  QZ_KOBRXNMODEL* m_model = nullptr;
  QZ_KOBRXNCFGMODEL* m_cfgModel = nullptr;
  int m_components = 0;
  // Counts all failures, including those beyond the 12 passed on.
  int m_lines = 0;
  // Keyed by the address of the model, so it holds only while the session's models exist.
  std::map<const QZ_ModelType*, std::string> m_reactionOf;
  std::map<const QZ_ModelType*, int> m_classOf;
};

}  // namespace

std::vector<std::string> run(const std::string& name, const tekmo::Settings& settings, Tree* tree,
                             bool reactorResiduals) {
  // The settings are written out as case text and handed over as such. The checks run inside the
  // callback, while the session and its models are still there to be read.
  return scenarios::runCaseText(
      name, tekmo::cli::caseText(settings),
      [&](tekmo::Session& session, const tekmo::RunReport& report, std::vector<std::string>& out) {
        LayerChecks(session, report, out, tree, reactorResiduals).run();
      });
}

}  // namespace reactionlayer
