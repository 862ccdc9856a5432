// The reactor's reaction equations held against the rows of their tables: the links to each
// reaction configuration's models and the inputs of custom kinetics, the total outlet flow and the
// true-component calculations, the user-reaction links, the reaction totals, the inlet pressure,
// head, mass fractions and void fraction. Which rows a case states is worked out here from the rows'
// conditions, apart from the library's control structure.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/text.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/configuration/kobrxndistunion.h"
#include "models/reactions/configuration/kobrxnmodel.h"
#include "models/reactions/configuration/kobrxnparamunion.h"
#include "models/reactions/custom/customrxnparam.h"
#include "tests/reactor/equation_case.h"
#include "tests/support/custom_requests.h"
#include "tests/support/equation_rows.h"

namespace {

using namespace testsupport::rows;
using reactor::Pairs;
using reactor::setLiteral;
using reactor::setText;

const RowFile& links() {
  static const RowFile f("reactor_reaction_links.rows");
  return f;
}
const RowFile& totals() {
  static const RowFile f("reactor_user_reactions_totals.rows");
  return f;
}
const std::vector<const RowFile*>& files() {
  static const std::vector<const RowFile*> all = {&links(), &totals()};
  return all;
}

bool is(const std::string& value, const char* literal) { return tekmo::equalFolded(value, literal); }
bool oneOf(const std::string& value, std::initializer_list<const char*> literals) {
  for (const char* l : literals)
    if (is(value, l)) return true;
  return false;
}
bool holds(const std::vector<std::string>& set, const char* name) {
  for (const auto& s : set)
    if (is(s, name)) return true;
  return false;
}
std::string eqn(int n) { return "QZ_Eqn" + std::to_string(n); }

// A reaction of a configuration: its name, its kinetics class and, for a custom one, the flags of its
// parameters that are set.
struct Reaction {
  std::string name, kinetics;
  std::vector<std::string> flags = {};
};

// A configuration the reactor names: the flowsheet's name for it ("" names none), its active
// phases, its reactions, and the components of its configuration model.
struct Configuration {
  std::string name;
  std::vector<std::string> active;
  std::vector<Reaction> reactions = {};
  std::vector<std::string> modelComponents = {"A", "B", "C"};
  bool inFlowsheet = true;  // false: the name is of no structure the flowsheet holds
};

// Whether the reference reaches a structure of its own; otherwise it reads its placeholder.
bool reachesStructure(const Configuration& cfg) { return !cfg.name.empty() && cfg.inFlowsheet; }

struct Case {
  std::string phases = "Vapor-Liquid";
  std::string trueComps = "No";
  std::vector<std::string> components = {"A", "B", "C"};
  std::vector<Configuration> configurations = {};
  std::vector<int> userTypes = {};  // NURTYPE
  int userIds = 0;                  // NURID
  std::string disabled = "No", polymer = "No", liquidHead = "No";
  bool pdriven = false;
  std::vector<std::string> feeds = {"S1"}, products = {"P1"};
  std::string water = "B";            // WATERID
  std::vector<std::string> trueCalc;  // CALCTRUECONC_L, _L1, _L2 set by the user
};

// ---- the rows a case states, from the tables' conditions -----------------------------------------

Sets setsOf(const Case& c) {
  Sets s{{"ComponentList", texts(c.components)},
         {"OUT_P.ConnectionSet", texts(c.products)},
         {"IN_F.ConnectionSet", texts(c.feeds)},
         {"NURTYPE", ints(c.userTypes)},
         {"NRXNCFG", ints({static_cast<int>(c.configurations.size())})}};
  for (size_t r = 0; r < c.configurations.size(); ++r) {
    const Configuration& cfg = c.configurations[r];
    const std::string i = std::to_string(r + 1);
    s["IRXNCFGMODEL(" + i + ").ComponentList"] = texts(cfg.modelComponents);
    std::vector<std::string> reactions;
    for (const auto& x : cfg.reactions) reactions.push_back(x.name);
    // A reference naming no structure reads its placeholder's empty sets.
    s["IRXNCFG(" + i + ").RXNSET"] = texts(reachesStructure(cfg) ? reactions : std::vector<std::string>{});
    s["IRXNCFG(" + i + ").ACTIVEPHASE"] =
        texts(reachesStructure(cfg) ? cfg.active : std::vector<std::string>{});
  }
  return s;
}

Binding bindings(std::initializer_list<std::pair<const char*, Value>> list) {
  Binding b;
  for (const auto& [k, v] : list) b[k] = v;
  return b;
}
Value text(const std::string& v) { return Value{false, v}; }
Value integer(int v) { return Value{true, std::to_string(v)}; }

bool customNeeds(const Reaction& x, const char* flag) { return holds(x.flags, flag); }

void expectConfigurationLinks(const Case& c, Expected& e) {
  const auto& f = links();
  const std::string& ph = c.phases;
  for (size_t index = 0; index < c.configurations.size(); ++index) {
    const Configuration& cfg = c.configurations[index];
    const Value r = integer(static_cast<int>(index + 1));
    const Binding at = bindings({{"r", r}});
    for (int n = 483; n <= 487; ++n) e.add(f[eqn(n)], at);
    if (!reachesStructure(cfg)) continue;
    auto phase = [&](const char* name, int first) {
      if (holds(cfg.active, name))
        for (int n = first; n < first + 3; ++n) e.add(f[eqn(n)], at);
    };
    if (is(ph, "Vapor-Only")) phase("Vapor", 488);
    if (is(ph, "Liquid-Only")) phase("Liquid", 491), phase("Liquid1", 494);
    if (oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid"}))
      phase("Liquid", 497), phase("Liquid1", 500), phase("Liquid2", 503);
    if (is(ph, "Vapor-Liquid")) phase("Vapor", 506), phase("Liquid", 509), phase("Liquid1", 512);
    if (oneOf(ph, {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}))
      phase("Vapor", 515), phase("Liquid", 518), phase("Liquid1", 521), phase("Liquid2", 524);

    const char* const phaseFlags[] = {"LIQUIDPHASE", "L1PHASE", "L2PHASE", "VAPORPHASE"};
    for (const Reaction& x : cfg.reactions) {
      if (!is(x.kinetics, "Custom")) continue;
      const Binding rj = bindings({{"r", r}, {"j", text(x.name)}});
      if (customNeeds(x, "CATALYSTMASSNEEDED")) e.add(f["QZ_Eqn527"], rj);
      // The scalar groups, then per component the component groups; each a row per phase flag.
      auto group = [&](const char* need, int first, int phases, const Binding& b) {
        if (!customNeeds(x, need)) return;
        for (int k = 0; k < phases; ++k)
          if (customNeeds(x, phaseFlags[k])) e.add(f[eqn(first + k)], b);
      };
      group("VOLUMEHOLDUPNEEDED", 528, 4, rj);
      group("MOLARFLOWNEEDED", 532, 4, rj);
      group("MASSFLOWNEEDED", 536, 4, rj);
      group("VOLUMEFLOWNEEDED", 540, 4, rj);
      for (const auto& comp : c.components) {
        Binding rjc = rj;
        rjc["c"] = text(comp);
        rjc["WATERID"] = text(c.water);
        group("MOLARCOMPNEEDED", 544, 4, rjc);
        if (customNeeds(x, "MOLALCOMPNEEDED"))
          for (int k = 0; k < 3; ++k)
            if (customNeeds(x, phaseFlags[k]))
              e.conditional(
                  f["QZ_If" + std::to_string(266 + 2 * k)], [&] { e.add(f[eqn(548 + 2 * k)], rjc); },
                  [&] { e.add(f[eqn(549 + 2 * k)], rjc); }, rjc);
        group("MOLEFRACCOMPNEEDED", 554, 4, rjc);
        group("MASSFRACCOMPNEEDED", 558, 4, rjc);
        group("MASSCONCCOMPNEEDED", 562, 4, rjc);
        if (customNeeds(x, "TRUECONCNEEDED"))
          for (int k = 0; k < 3; ++k)
            if (customNeeds(x, phaseFlags[k]))
              e.add(f[eqn(566 + 2 * k + (is(c.trueComps, "Yes") ? 0 : 1))], rjc);
      }
    }
  }
  e.add(f["QZ_Eqn572"]);
}

void expectUserLinks(const Case& c, Expected& e) {
  const auto& f = totals();
  const std::string& ph = c.phases;
  for (int type : c.userTypes) {
    const Binding u = bindings({{"u", integer(type)}});
    auto range = [&](int first, int last) {
      for (int n = first; n <= last; ++n) e.add(f[eqn(n)], u);
    };
    range(576, 578);
    if (is(ph, "Vapor-Only")) range(579, 584);
    if (is(ph, "Liquid-Only")) range(585, 590);
    if (oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid"})) range(591, 598);
    if (is(ph, "Vapor-Liquid")) range(599, 606);
    if (oneOf(ph, {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"})) range(607, 615);
  }
}

void expectTotals(const Case& c, Expected& e) {
  const auto& f = totals();
  const std::string& ph = c.phases;
  if (is(c.disabled, "No")) {
    e.add(f["QZ_Eqn616"]);
    e.add(f[c.userIds > 0 ? "QZ_Eqn617" : "QZ_Eqn618"]);
    e.add(f[c.userIds > 0 ? "QZ_Eqn619" : "QZ_Eqn620"]);
    e.add(f["QZ_Eqn621"]);
    e.add(f[is(c.polymer, "No") ? "QZ_Eqn622" : "QZ_Eqn623"]);
    e.add(f["QZ_Eqn624"]);
  } else {
    e.add(f["QZ_Eqn625"]).add(f["QZ_Eqn626"]);
  }
  e.add(f[c.pdriven ? "QZ_Eqn627" : "QZ_Eqn628"]).add(f["QZ_Eqn629"]);
  e.add(f[is(c.liquidHead, "Yes") ? "QZ_Eqn630" : "QZ_Eqn631"]);
  e.add(f["MixMassFractions"]);
  if (oneOf(ph, {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}))
    e.add(f, {"LiquidMass", "VaporMass", "VapMassFractions", "LiqMassFractions"});
  if (oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}))
    e.add(f, {"Liq1MassFractions", "Liq2MassFractions"});
  if (is(ph, "Liquid-Only")) e.add(f["QZ_Eqn639"]);
  if (is(ph, "Vapor-Only")) e.add(f["QZ_Eqn640"]);
  if (oneOf(ph, {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"}))
    e.add(f["QZ_Eqn641"]);
  else if (is(ph, "Vapor-Only"))
    e.add(f["QZ_Eqn642"]);
  else
    e.add(f["void_fraction"]);
}

Expected expectedFor(const Case& c) {
  Expected e(setsOf(c));
  expectConfigurationLinks(c, e);
  expectUserLinks(c, e);
  expectTotals(c, e);
  return e;
}

// ---- the reactor of a case ------------------------------------------------------------------------

class ReactionEquations : public reactor::EquationCaseTest {
 protected:
  Setup setupOf(const Case& c) {
    Setup s;
    s.components = c.components;
    // The polymer section's own misses: attribute scales this fixture does not select, and the phase
    // elements that true components leave out (their moment links are skipped and recorded).
    if (!is(c.polymer, "No")) s.othersMissing = {"POLSCALES", "PLIQ", "PFLASH2"};
    s.values = {{"VALIDPHASES", c.phases},
                {"TRUECOMPS", c.trueComps},
                {"NRXNCFG", std::to_string(c.configurations.size())},
                {"NURID", std::to_string(c.userIds)},
                {"DISABLEREACS", c.disabled},
                {"POLYMER_IN_PRODUCT", c.polymer},
                {"LIQUIDHEAD", c.liquidHead},
                {"PDRIVEN", c.pdriven ? "TRUE" : "FALSE"}};
    std::string types;
    for (int t : c.userTypes) types += std::to_string(t) + "\"";
    s.values.emplace_back("NURTYPE", types);
    for (const auto& flag : c.trueCalc) s.values.emplace_back(flag, "TRUE");
    for (size_t r = 0; r < c.configurations.size(); ++r)
      s.values.emplace_back("IRXNCFG(" + std::to_string(r + 1) + ")", c.configurations[r].name);
    for (const auto& k : c.feeds) s.connections.emplace_back("IN_F", k);
    for (const auto& k : c.products) s.connections.emplace_back("OUT_P", k);
    s.globals = {{"WATERID", c.water}};
    s.structures = [c](EquationCaseTest& t) {
      for (const Configuration& cfg : c.configurations) {
        if (!reachesStructure(cfg)) continue;
        auto& s = t.addStructure<QZ_KOBRXNCFG>(cfg.name.c_str());
        setText(s.ACTIVEPHASE, setLiteral(cfg.active).c_str());
        std::vector<std::string> names;
        for (const auto& x : cfg.reactions) names.push_back(x.name);
        setText(s.RXNSET, setLiteral(names).c_str());
        s.SetDims();
        for (const Reaction& x : cfg.reactions) {
          auto* parameters = dynamic_cast<QZ_KOBRXNPARAMUNION*>(s.RXNPARAM.Find(x.name.c_str()));
          ASSERT_NE(parameters, nullptr) << x.name;
          setText(parameters->RXNCLASS, x.kinetics.c_str());
          if (!is(x.kinetics, "Custom")) continue;
          testsupport::fill(parameters->QZ_CUSTOM_SET1, "1\"");
          parameters->SetDims();
          auto* custom = dynamic_cast<QZ_CUSTOMRXNPARAM*>(parameters->CUSTOM.Find(1));
          ASSERT_NE(custom, nullptr);
          testsupport::requestFlags(*custom, x.flags);
        }
      }
    };
    s.elements = [c](QZ_VORTA3& x) {
      auto components = [&](QZ_Type* element, const std::vector<std::string>& list) {
        if (auto* model = dynamic_cast<QZ_ModelType*>(element))
          setText(model->ComponentList, setLiteral(list).c_str());
      };
      for (size_t r = 1; r <= c.configurations.size(); ++r) {
        const Configuration& cfg = c.configurations[r - 1];
        // The reaction list names the reactions, so that each distribution learns its own.
        if (auto* structure = dynamic_cast<QZ_KOBRXNCFG*>(tekmo::flowsheet().FindStructure(cfg.name.c_str())))
          for (size_t i = 1; i <= cfg.reactions.size(); ++i)
            if (auto* position = structure->RXNLIST.FindElement(static_cast<int>(i)))
              setText(*position, cfg.reactions[i - 1].name.c_str());
        components(x.IRXNCFGMODEL.Find(static_cast<int>(r)), cfg.modelComponents);
        auto* model = dynamic_cast<QZ_KOBRXNMODEL*>(x.IRXNMODEL.Find(static_cast<int>(r)));
        ASSERT_NE(model, nullptr);
        components(model, c.components);
        for (const Reaction& reaction : cfg.reactions) {
          if (!is(reaction.kinetics, "Custom")) continue;
          auto* distribution = dynamic_cast<QZ_KOBRXNDISTUNION*>(model->RXNDIST.Find(reaction.name.c_str()));
          ASSERT_NE(distribution, nullptr) << reaction.name;
          testsupport::fill(distribution->QZ_CUSTOM_SET1, "1\"");
          distribution->SetDims();
          components(distribution->CUSTOM.Find(1), c.components);
        }
      }
      for (int t : c.userTypes) components(x.USR.Find(t, 1), c.components);
    };
    return s;
  }

  const tekmo::ModelEquations& expectCase(const Case& c) {
    const tekmo::ModelEquations& stated = state(setupOf(c));
    expectStated(stated, reactor->get(), files(), expectedFor(c));
    return stated;
  }
};

// ---- tests ----------------------------------------------------------------------------------------

const Reaction kCustomAll{
    "R2",
    "custom",
    {"CATALYSTMASSNEEDED", "VOLUMEHOLDUPNEEDED", "MOLARFLOWNEEDED", "MASSFLOWNEEDED", "VOLUMEFLOWNEEDED",
     "MOLARCOMPNEEDED", "MOLALCOMPNEEDED", "MOLEFRACCOMPNEEDED", "MASSFRACCOMPNEEDED", "MASSCONCCOMPNEEDED",
     "TRUECONCNEEDED", "LIQUIDPHASE", "L1PHASE", "L2PHASE", "VAPORPHASE"}};

TEST(ReactionEquationRows, TheFilesHoldEveryExpressionStatementOnce) {
  size_t equations = 0, blocks = 0;
  for (const RowFile* f : files())
    for (const Row& row : f->rows()) (row.condition ? blocks : equations)++;
  EXPECT_EQ(equations, 158u);
  EXPECT_EQ(blocks, 3u);
  EXPECT_EQ(links().rows().front().name, "QZ_Eqn483");
  EXPECT_EQ(totals().rows().back().name, "void_fraction");
}

// Every phase case, with a configuration whose active phases hold every phase name, one that holds
// none of the case's, a custom reaction asking for everything beside a power-law one, and user
// reactions; true components or not; reactions on or off.
TEST_F(ReactionEquations, EveryCaseStatesExactlyTheRowsWhoseConditionsHold) {
  const char* const phases[] = {
      "Vapor-Only",   "Liquid-Only",         "Liquid-FreeWater",      "Liquid-Liquid",
      "Vapor-Liquid", "vapor-liquid-liquid", "Vapor-Liquid-FreeWater"};
  int n = 0;
  for (const char* ph : phases)
    for (const char* comps : {"No", "Yes"}) {
      Case c;
      c.phases = ph;
      c.trueComps = comps;
      c.configurations = {{"CFG1",
                           {"Vapor", "Liquid", "Liquid1", "Liquid2"},
                           {{"R1", "PowerLaw"}, kCustomAll},
                           {"C", "A", "D"}},
                          {"CFG2", {"Solid"}, {{"R3", "Custom", {"MOLARCOMPNEEDED", "VAPORPHASE"}}}}};
      c.userTypes = {1, 2};
      c.userIds = 2;
      c.disabled = n % 3 == 2 ? "Yes" : "no";
      c.polymer = n % 2 ? "Yes" : "No";
      c.liquidHead = n % 2 ? "No" : "Yes";
      c.pdriven = n % 2 == 1;
      c.feeds = n % 3 ? std::vector<std::string>{"S1", "S2"} : std::vector<std::string>{};
      ++n;
      SCOPED_TRACE(std::string(ph) + ", TRUECOMPS " + comps);
      expectCase(c);
      if (HasFailure()) return;
    }
}

TEST_F(ReactionEquations, AConfigurationLinksOnlyTheActivePhasesOfTheCase) {
  Case c;
  c.configurations = {{"CFG1", {"Liquid", "Liquid2"}, {}, {"B", "D"}}};
  expectCase(c);
  EXPECT_EQ(namesIn(313, 313),
            (std::vector<std::string>{"QZ_Eqn483", "QZ_Eqn484", "QZ_Eqn485", "QZ_Eqn486", "QZ_Eqn487",
                                      "QZ_Eqn509", "QZ_Eqn510", "QZ_Eqn510", "QZ_Eqn510", "QZ_Eqn511"}));
  // One liquid: the liquid and liquid-1 phases both take the liquid's density, the mixture and VL / V.
  c.phases = "Liquid-Only";
  c.configurations = {{"CFG1", {"Liquid1", "Liquid", "Vapor"}}};
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn492") + count("QZ_Eqn495"), 6u);
  EXPECT_EQ(count("QZ_Eqn488"), 0u);
}

TEST_F(ReactionEquations, CustomReactionsGetWhatTheirParametersAskFor) {
  Case c;
  c.configurations = {{"CFG1",
                       {"Liquid"},
                       {{"R1", "CUSTOM", {"MOLARCOMPNEEDED", "LIQUIDPHASE", "VAPORPHASE"}},
                        {"R2", "PowerLaw", {"MOLARCOMPNEEDED", "LIQUIDPHASE"}},
                        {"R3", "custom", {"MOLARCOMPNEEDED", "LIQUIDPHASE", "VAPORPHASE"}}}}};
  expectCase(c);
  std::vector<std::string> custom;
  for (const auto& name : namesIn(313, 313))
    if (name >= "QZ_Eqn527") custom.push_back(name);
  EXPECT_EQ(custom, (std::vector<std::string>{"QZ_Eqn544", "QZ_Eqn547", "QZ_Eqn544", "QZ_Eqn547", "QZ_Eqn544",
                                              "QZ_Eqn547", "QZ_Eqn544", "QZ_Eqn547", "QZ_Eqn544", "QZ_Eqn547",
                                              "QZ_Eqn544", "QZ_Eqn547"}));
}

// A molality block per component: its two branches share one index, so the count rises by one; the
// condition is the water mass fraction of that liquid, found by the value of WATERID.
TEST_F(ReactionEquations, EachMolalityBlockTakesOneIndexPerComponent) {
  Case c;
  c.phases = "Vapor-Liquid-Liquid";
  c.configurations = {
      {"CFG1", {}, {{"R1", "Custom", {"MOLALCOMPNEEDED", "LIQUIDPHASE", "L2PHASE", "VAPORPHASE"}}}}};
  const auto& eqs = expectCase(c);
  std::vector<tekmo::ConditionalBlock> blocks;  // the molality blocks among the reactor's
  for (const auto& b : eqs.conditionalBlocks())
    if (b.name.rfind("QZ_If26", 0) == 0 || b.name == "QZ_If270") blocks.push_back(b);
  std::vector<std::string> names;
  for (const auto& b : blocks) names.push_back(b.name);
  EXPECT_EQ(names, (std::vector<std::string>{"QZ_If266", "QZ_If270", "QZ_If266", "QZ_If270", "QZ_If266",
                                             "QZ_If270"}));
  for (const auto& b : blocks) {
    ASSERT_EQ(b.secondBegin - b.firstBegin, 1u);
    EXPECT_EQ(eqs.equations()[b.firstBegin].index, eqs.equations()[b.secondBegin].index);
    std::string error;
    const auto condition = tekmo::treeOf(b.condition, reactor->get(), true, &error);
    ASSERT_TRUE(condition) << error;
    const char* water = b.name == "QZ_If266" ? "XM(\"B\") > 0.0" : "XM2(\"B\") > 0.0";
    EXPECT_TRUE(tekmo::sameTree(*condition, *tekmo::parseExpression(water)))
        << tekmo::printExpression(*condition);
  }
}

// WATERID naming no component: the block's condition would have no element, so both operations skip
// the whole block and still agree; the run reports it once, for the reaction, not a miss per element.
TEST_F(ReactionEquations, AWaterNamingNoComponentSkipsTheMolalityBlock) {
  Case c;
  c.water = "Water";
  c.configurations = {{"CFG1", {}, {{"R1", "Custom", {"MOLALCOMPNEEDED", "LIQUIDPHASE"}}}}};
  const auto& eqs = state(setupOf(c), true);
  EXPECT_EQ(statedProblems, std::vector<std::string>{});  // the cross-check holds
  EXPECT_EQ(count("QZ_Eqn548") + count("QZ_Eqn549"), 0u);
  for (const auto& b : eqs.conditionalBlocks()) EXPECT_NE(b.name, "QZ_If266");
  EXPECT_EQ(tekmo::recorder().of(tekmo::EventKind::FindMiss).size(), 0u);
  const auto errors = tekmo::recorder().of(tekmo::EventKind::Error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0]->name, "WATERID");
  EXPECT_EQ(
      errors[0]->detail,
      "reaction \"R1\" has a custom variable of VARTYPE \"Molality\", which needs the water component, and "
      "WATERID \"Water\" is not one of the components: no equation states the reaction's molalities");
}

// A reference that names no structure, and one naming a structure the flowsheet lacks: only the
// links that read no set of the configuration, no crash; the configuration that names a structure
// gets its phase links.
TEST_F(ReactionEquations, AConfigurationNamingNoStructureGetsItsBaseLinksOnly) {
  Case c;
  c.configurations = {{"", {}}, {"NOSUCH", {"Vapor"}}, {"CFG1", {"Vapor"}}};
  c.configurations[1].inFlowsheet = false;
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn484"), 3u);
  EXPECT_EQ(count("QZ_Eqn506"), 1u);
  // The lifecycle recorded the name the flowsheet does not hold, once.
  EXPECT_EQ(
      preparedProblems,
      std::vector<std::string>{
          R"(IRXNCFG(2): the flowsheet has no global structure "NOSUCH"; the structures it takes: "CFG1" )"});
}

TEST_F(ReactionEquations, NoConfigurationStatesEmptySums) {
  Case c;
  c.feeds = {};
  c.products = {};
  const auto& eqs = expectCase(c);
  EXPECT_TRUE(namesIn(313, 313).empty());
  EXPECT_EQ(count("QZ_Eqn572"), 1u);
  std::vector<std::string> printed;
  for (const auto& eq : eqs.equations())
    if (eq.name == "QZ_Eqn616" || eq.name == "QZ_Eqn572" || eq.name == "QZ_Eqn628" || eq.name == "QZ_Eqn621")
      printed.push_back(tekmo::printStated(eq, reactor->get()));
  EXPECT_EQ(printed, (std::vector<std::string>{"TOTAL_F - sum[]", "RATEKOB(\"A\") - (V * sum[])",
                                               "RATEKOB(\"B\") - (V * sum[])", "RATEKOB(\"C\") - (V * sum[])",
                                               "QREACTKOB - (sum[] * V)", "PIN - L47[]"}));
}

TEST_F(ReactionEquations, UserReactionsTakeFifteenLinksPerTypeWithThreeComponents) {
  Case c;
  c.userTypes = {1, 2};
  c.userIds = 2;
  expectCase(c);
  EXPECT_EQ(namesIn(318, 318).size(), 30u);
  // Reactions off: one total per component and the heat, nothing else of the group.
  c.disabled = "Yes";
  c.configurations = {{"CFG1", {"Vapor"}}};
  expectCase(c);
  EXPECT_EQ(namesIn(319, 319),
            (std::vector<std::string>{"QZ_Eqn625", "QZ_Eqn625", "QZ_Eqn625", "QZ_Eqn626"}));
}

// The three true-component calls, each by its own flag: class, mode, routine, arguments in order
// (the compositions as arrays over the components), group and site identifier.
TEST_F(ReactionEquations, TrueComponentCallsFollowTheirFlags) {
  Case c;
  c.trueCalc = {"CALCTRUECONC_L1"};
  const auto& eqs = expectCase(c);
  std::vector<tekmo::ProcedureCall> trueCalls;  // among the reactor's, in groups 315 to 317
  for (const auto& call : eqs.procedureCalls())
    if (call.offset >= 315 && call.offset <= 317) trueCalls.push_back(call);
  ASSERT_EQ(trueCalls.size(), 1u);
  EXPECT_EQ(trueCalls[0].offset, 316);
  EXPECT_EQ(trueCalls[0].end - trueCalls[0].begin, 11u);  // 3 x 3 + 2 outputs

  c.trueCalc = {"CALCTRUECONC_L", "CALCTRUECONC_L1", "CALCTRUECONC_L2"};
  c.components = {"A", "B"};
  expectCase(c);
  auto arrays = [](const std::string& suffix) {
    std::string out;
    for (const char* x : {"XLS_TR_L", "XL_TR_L", "XS_TR_L"})
      out += std::string("[2: ") + x + suffix + R"(("A"), )" + x + suffix + R"(("B")], )";
    return out;
  };
  auto call = [&](int n, int id, const std::string& x, const std::string& suffix) {
    return "QZ_Eqn" + std::to_string(n) + " #" + std::to_string(id) +
           " QZProc_PTRUECMP2 VX55IF_gpitr2@pbx mode 0 in (T, P, [2: " + x + R"(("A"), )" + x +
           R"(("B")]) out ()" + arrays(suffix) + "SFRAC_L" + suffix + ", TRRATIO_L" + suffix +
           ") and the component list";
  };
  EXPECT_EQ(procedureSites(),
            (std::vector<std::string>{call(573, 394738528, "X", ""), call(574, 394738976, "X1", "1"),
                                      call(575, 394741440, "X2", "2")}));
}

}  // namespace
