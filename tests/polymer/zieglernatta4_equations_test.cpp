// The Ziegler-Natta kinetics' absolute temperature, concentrations, zero rates and rate-constant pairs,
// held against their rows (copied as test data) on the element ZN(1) of a reactor whose structure ZN1
// the case fills: every type "Yes", every type hidden, the counts the roles and sites give, the
// groups SetUpEquations takes for JacPattern, the calls of the two laws and their residuals.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/evaluate.h"
#include "tests/polymer/frmech2_fixture.h"
#include "tests/polymer/polymer_fixture.h"
#include "tests/support/equation_rows.h"
#include "tests/support/values.h"

namespace {

using Names = std::vector<std::string>;
using namespace testsupport::rows;

// The 28 reaction types in the order their pairs are stated, with their codes.
const std::vector<std::pair<const char*, const char*>> kTypes = {
    {"ACT-SPON", "SSA"},     {"ACT-COCAT", "SAC"},    {"ACT-EDONOR", "SAE"},   {"ACT-H2", "SAH"},
    {"ACT-MON", "SAM"},      {"CHAIN-INI", "CI"},     {"PROPAGATION", "CP"},   {"CHAT-MON", "CTM"},
    {"CHAT-AGENT", "CTA"},   {"CHAT-SOL", "CTS"},     {"CHAT-COCAT", "CTC"},   {"CHAT-H2", "CTH"},
    {"CHAT-EDONOR", "CTE"},  {"CHAT-SPON", "SCT"},    {"DEACT-POISON", "SDP"}, {"DEACT-COCAT", "SDC"},
    {"DEACT-MON", "SDM"},    {"DEACT-EDONOR", "SDE"}, {"DEACT-H2", "SDH"},     {"DEACT-SPON", "SSD"},
    {"COCAT-POISON", "CCP"}, {"FSINH-H2", "SIH"},     {"RSINH-H2", "SRH"},     {"FSINH-POISON", "SIP"},
    {"RSINH-POISON", "SRP"}, {"TDB-POLY", "TDB"},     {"ATACT-PROP", "ATA"},   {"CAT-ACTIVATE", "ACC"}};

// The structure's roles: the count, the names and the set each fills.
struct Role {
  const char* count;
  const char* names;
  const char* set;
};
const Role kRoles[] = {{"NCAT", "CATALYST", "CATSET"}, {"NCOCAT", "COCATALYST", "COCATSET"},
                       {"NMON", "MONOMER", "MONSET"},  {"NH2", "HYDROGEN", "H2SET"},
                       {"NPOI", "POISON", "POISET"},   {"NPRECAT", "PRECATALYST", "PRECATSET"},
                       {"NSOL", "SOLVENT", "SOLSET"},  {"NAG", "AGENT", "AGSET"},
                       {"NDONOR", "DONOR", "DONSET"},  {"NBYP", "BYPRODUCT", "BYPSET"}};

// One case: the component list, the structure's roles by set, the sites, the terminal double bond
// and the reaction types' options (a type not named is "No").
struct Case {
  Names components = {"CAT", "COCAT", "A", "B", "H2", "POL"};
  Names polymer = {"POL"};
  std::map<std::string, Names> roles = {
      {"CATSET", {"CAT"}}, {"COCATSET", {"COCAT"}}, {"MONSET", {"A", "B"}}, {"H2SET", {"H2"}}};
  int sites = 2;
  std::string tdb;
  std::map<std::string, std::string> reactions = {{"PROPAGATION", "Yes"}, {"CHAIN-INI", "Yes"}};
  std::vector<std::pair<std::string, std::string>> structureValues;
};

// Every component in one role, a terminal-double-bond segment, every type given one option.
Case everyRole(const char* option) {
  Case c;
  c.components = {"CAT", "COCAT", "A", "B", "H2", "POI", "PRE", "SOL", "AG", "DON", "BYP", "N2", "POL"};
  c.roles = {{"CATSET", {"CAT"}}, {"COCATSET", {"COCAT"}}, {"MONSET", {"A", "B"}}, {"H2SET", {"H2"}},
             {"POISET", {"POI"}}, {"PRECATSET", {"PRE"}},  {"SOLSET", {"SOL"}},    {"AGSET", {"AG"}},
             {"DONSET", {"DON"}}, {"BYPSET", {"BYP"}}};
  c.tdb = "STDB";
  c.reactions.clear();
  for (const auto& [type, code] : kTypes) c.reactions[type] = option;
  return c;
}

Names rolesOf(const Case& c, const char* set) {
  const auto it = c.roles.find(set);
  return it == c.roles.end() ? Names{} : it->second;
}
std::string optionOf(const Case& c, const char* type) {
  const auto it = c.reactions.find(type);
  return it == c.reactions.end() ? "No" : it->second;
}
bool is(const std::string& value, const char* literal) { return tekmo::equalFolded(value, literal); }

tekmo::Settings settingsOf(const Case& c) {
  tekmo::Settings s;
  s.components = c.components;
  Names segments;
  for (const std::string& m : rolesOf(c, "MONSET")) segments.push_back("S" + m);
  if (!c.tdb.empty()) segments.push_back(c.tdb);
  s.componentOptions = {{"POLYMER", c.polymer},
                        {"CATALYST", rolesOf(c, "CATSET")},
                        {"SEGMENTS", segments},
                        {"SITES", {std::to_string(c.sites)}},
                        {"POLY-ATT", {"SZMOM", "SSFLOW"}},
                        {"CATA-ATT", {"CPSFLOW", "CDSFLOW", "CVSFLOW"}}};
  s.values = {{"POLYMER_IN_PRODUCT", "Yes"},
              {"VALIDPHASES", "Liquid-Only"},
              {"POLMETHOD", "Equation"},
              {"POLKINETICS", "Zeigler Natta"},
              {"OPENZN", "ZN1"}};
  tekmo::Settings::GlobalStructure zn{"ZN1", "ZNGLOBAL", {}};
  for (const Role& role : kRoles) {
    const Names names = rolesOf(c, role.set);
    if (names.empty()) continue;
    zn.values.push_back({role.count, std::to_string(names.size())});
    for (size_t i = 0; i < names.size(); ++i)
      zn.values.push_back({std::string(role.names) + "(" + std::to_string(i + 1) + ")", names[i]});
  }
  for (const std::string& m : rolesOf(c, "MONSET")) zn.values.push_back({"SEGMON(\"" + m + "\")", "S" + m});
  if (!c.tdb.empty()) zn.values.push_back({"TDB", c.tdb});
  for (const auto& [type, option] : c.reactions) zn.values.push_back({"REACTION(\"" + type + "\")", option});
  for (const auto& value : c.structureValues) zn.values.push_back({value.first, value.second});
  s.globalStructures = {zn};
  s.connections = {{"IN_F", "F1"}, {"OUT_P", "P1"}};
  return s;
}

const RowFile& file() {
  static const RowFile f("zieglernatta4_states_and_rate_constants.rows");
  return f;
}

// The sets the rows name, in a case.
Sets setsOf(const Case& c) {
  Sets s{{"ComponentList", texts(c.components)}, {"POLYMER", texts(c.polymer)}};
  for (const Role& role : kRoles) s[role.set] = texts(rolesOf(c, role.set));
  std::vector<int> sites;
  for (int k = 1; k <= c.sites; ++k) sites.push_back(k);
  s["SITES"] = ints(sites);
  s["TDBSEG"] = texts(c.tdb.empty() ? Names{} : Names{c.tdb});
  for (const auto& [type, code] : kTypes)
    s[std::string(code) + "SET"] = texts(is(optionOf(c, type), "No") ? Names{} : Names{code});
  return s;
}

// The rows a case states, in order: the state equations, then per type its zero form when hidden,
// its law otherwise, nothing when "No".
Expected expectedFor(const Case& c) {
  Expected e(setsOf(c));
  e.add(file()["QZ_Eqn1"]).add(file()["QZ_Eqn2"]).add(file()["QZ_Eqn3"]);
  int zeroForm = 4;
  for (const auto& [type, code] : kTypes) {
    const std::string option = optionOf(c, type);
    if (!is(option, "No"))
      e.add(file()["QZ_Eqn" + std::to_string(is(option, "Hide") ? zeroForm : zeroForm + 1)]);
    zeroForm += 2;
  }
  return e;
}

class ZieglerNattaEquationsTest : public polymer::PolymerTest {
 protected:
  void TearDown() override {
    session.reset();
    polymer::PolymerTest::TearDown();
  }

  // Runs the case as tekmo does; the problems of the run are returned. model is ZN(1).
  Names run(const Case& c) {
    session = std::make_unique<tekmo::Session>(frmech2::library());
    std::string why;
    EXPECT_TRUE(session->create("VORTA3", &why)) << why;
    EXPECT_TRUE(session->apply(settingsOf(c), &why)) << why;
    report = session->run();
    model = nullptr;
    for (const tekmo::ModelReport& m : report.models)
      if (m.path == "ZN(1)") model = dynamic_cast<QZ_ZIEGLERNATTA4*>(m.model);
    EXPECT_NE(model, nullptr);
    return report.problems;
  }

  // The case's run has no problem, the cross-check is clean, and the rows hold. Without sites the
  // reactor itself misses the scales of its bulk attributes: reactorScales allows those problems alone.
  void expectCase(const Case& c, bool reactorScales = false) {
    const Names problems = run(c);
    if (reactorScales) {
      for (const std::string& problem : problems)
        EXPECT_NE(problem.find("no element at POLSCALES("), std::string::npos) << problem;
    } else {
      EXPECT_EQ(problems, Names{});
    }
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(tekmo::crossCheck(equations(), model), Names{});
    expectStated(equations(), model, {&file()}, expectedFor(c));
  }

  const tekmo::ModelEquations& equations() const { return model->Equations(); }
  // The names stated, in order, of the equations the rows cover.
  Names names() const {
    Names out;
    for (const auto& eq : equations().equations())
      if (file().has(eq.name)) out.push_back(eq.name);
    return out;
  }
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& eq : equations().equations()) n += eq.name == name;
    return n;
  }
  const tekmo::StatedEquation& first(const std::string& name) const {
    for (const auto& eq : equations().equations())
      if (eq.name == name) return eq;
    throw std::runtime_error("no " + name);
  }
  size_t positionOf(const std::string& name) const {
    const auto& all = equations().equations();
    for (size_t at = 0; at < all.size(); ++at)
      if (all[at].name == name) return at;
    throw std::runtime_error("no " + name);
  }
  // An element of the model or the structure takes a value, written as the host reads it.
  template <class T>
  static void setValue(T* property, double value) {
    auto* p = dynamic_cast<QZ_VarParamProp*>(property);
    ASSERT_NE(p, nullptr);
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    testsupport::setText(*p, text);
  }

  std::unique_ptr<tekmo::Session> session;
  tekmo::RunReport report;
  QZ_ZIEGLERNATTA4* model = nullptr;
};

// Every type "Yes", then every type hidden (in any case), then a mix with types switched off: the
// rows hold, registration and expressions agree.
TEST_F(ZieglerNattaEquationsTest, EveryTypeInEitherForm) {
  for (const char* option : {"Yes", "Hide", "hide", "HIDE"}) {
    SCOPED_TRACE(option);
    expectCase(everyRole(option));
  }
  Case c = everyRole("No");
  c.reactions["ACT-SPON"] = "hide";
  c.reactions["CHAT-H2"] = "Yes";
  c.reactions["TDB-POLY"] = "Yes";
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn4"), 2u);  // two sites, one catalyst
  EXPECT_EQ(count("QZ_Eqn5"), 0u);
  EXPECT_EQ(count("QZ_Eqn27"), 4u);  // two sites, two monomers, one hydrogen
  EXPECT_EQ(count("QZ_Eqn55"), 4u);  // one segment: its own parameters
}

// How many instances the roles and sites give, and in which order (the rows hold the order of every
// loop; propagation shows it): sites outermost, then the chain-end monomer, then the reacting one.
TEST_F(ZieglerNattaEquationsTest, CountsFollowTheSetsInTheirOrder) {
  Case c;
  c.reactions = {{"PROPAGATION", "Yes"}};
  expectCase(c);
  Names keys;
  for (const auto& eq : equations().equations())
    if (eq.name == "QZ_Eqn17") {
      const std::string printed = tekmo::printStated(eq, model);
      const size_t at = printed.find("K_CP(");
      keys.push_back(printed.substr(at, printed.find(')', at) - at + 1));
    }
  EXPECT_EQ(keys, (Names{"K_CP(\"CP\", 1, \"A\", \"A\")", "K_CP(\"CP\", 1, \"A\", \"B\")",
                         "K_CP(\"CP\", 1, \"B\", \"A\")", "K_CP(\"CP\", 1, \"B\", \"B\")",
                         "K_CP(\"CP\", 2, \"A\", \"A\")", "K_CP(\"CP\", 2, \"A\", \"B\")",
                         "K_CP(\"CP\", 2, \"B\", \"A\")", "K_CP(\"CP\", 2, \"B\", \"B\")"}));
  c.sites = 3;
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn17"), 12u);

  // Which rate constants state without sites, without a co-catalyst, and with one of each.
  struct Pairs {
    const char* what;
    Case c;
    Names stated;  // the laws stated, each once
  };
  Case noSites = everyRole("Yes");
  noSites.sites = 0;
  Case noCocatalyst = everyRole("Yes");
  noCocatalyst.components.erase(noCocatalyst.components.begin() + 1);
  noCocatalyst.roles.erase("COCATSET");
  Case single;
  single.components = {"CAT", "A", "POL"};
  single.roles = {{"CATSET", {"CAT"}}, {"MONSET", {"A"}}};
  single.sites = 1;
  single.tdb = "STDB";
  single.reactions = {{"TDB-POLY", "Yes"}};
  const Pairs pairs[] = {
      {"no sites: the types without a site alone", noSites, {"QZ_Eqn45", "QZ_Eqn59"}},
      {"no co-catalyst",
       noCocatalyst,
       {"QZ_Eqn5",  "QZ_Eqn9",  "QZ_Eqn11", "QZ_Eqn13", "QZ_Eqn15", "QZ_Eqn17", "QZ_Eqn19", "QZ_Eqn21",
        "QZ_Eqn23", "QZ_Eqn27", "QZ_Eqn29", "QZ_Eqn31", "QZ_Eqn33", "QZ_Eqn37", "QZ_Eqn39", "QZ_Eqn41",
        "QZ_Eqn43", "QZ_Eqn47", "QZ_Eqn49", "QZ_Eqn51", "QZ_Eqn53", "QZ_Eqn55", "QZ_Eqn57", "QZ_Eqn59"}},
      {"one segment, one site, one monomer", single, {"QZ_Eqn55"}},
  };
  for (const Pairs& row : pairs) {
    SCOPED_TRACE(row.what);
    expectCase(row.c, row.c.sites == 0);
    Names laws;
    for (const std::string& name : names())
      if (name != "QZ_Eqn1" && name != "QZ_Eqn2" && name != "QZ_Eqn3" &&
          (laws.empty() || laws.back() != name))
        laws.push_back(name);
    EXPECT_EQ(laws, row.stated);
  }
  EXPECT_EQ(count("QZ_Eqn55"), 1u);

  // The state equations: one temperature, a concentration per component, a zero rate per component
  // in no role and not a polymer, however many roles it has.
  struct States {
    const char* what;
    Names components, polymer;
    std::map<std::string, Names> roles;
    Names stated;
  };
  const States states[] = {
      {"three components, one a catalyst",
       {"CAT", "A", "N2"},
       {},
       {{"CATSET", {"CAT"}}},
       {"QZ_Eqn1", "QZ_Eqn2", "QZ_Eqn2", "QZ_Eqn2", "QZ_Eqn3", "QZ_Eqn3"}},
      {"no component", {}, {}, {}, {"QZ_Eqn1"}},
      {"in two roles, or in a role and the polymer",
       {"CAT", "A", "N2"},
       {"CAT"},
       {{"CATSET", {"CAT"}}, {"MONSET", {"A"}}, {"H2SET", {"A"}}},
       {"QZ_Eqn1", "QZ_Eqn2", "QZ_Eqn2", "QZ_Eqn2", "QZ_Eqn3"}},
  };
  for (const States& row : states) {
    SCOPED_TRACE(row.what);
    Case s;
    s.components = row.components;
    s.polymer = row.polymer;
    s.roles = row.roles;
    s.reactions.clear();
    expectCase(s);
    EXPECT_EQ(names(), row.stated);
  }
}
// SetUpEquations takes the host's group base once; JacPattern uses it after the host's has moved on.
// A failing base is passed on with the stored base kept.
TEST_F(ZieglerNattaEquationsTest, GroupsFromTheStoredBase) {
  EXPECT_EQ(run(everyRole("Yes")), Names{});
  ASSERT_NE(model, nullptr);
  const int lastGroup = QZ_ModelType::m_stLastGroup;
  QZ_ModelType::m_stLastGroup = 1000;
  model->Equations().clearRegistration();
  const int registered = model->SetUpEquations();
  EXPECT_EQ(model->m_groupBase, 1000);
  QZ_ModelType::m_stLastGroup = 2000;
  std::vector<int64_t> pattern(model->Equations().registeredNonZeros() + 1);
  int64_t* p = pattern.data();
  int64_t* q = pattern.data();
  EXPECT_EQ(model->JacPattern(p, q, nullptr), registered);
  EXPECT_EQ(model->m_patternCount, static_cast<int64_t>(model->Equations().registeredNonZeros()));
  for (auto [name, group] : {std::pair{"QZ_Eqn1", 1086}, std::pair{"QZ_Eqn3", 1088},
                             std::pair{"QZ_Eqn5", 1089}, std::pair{"QZ_Eqn59", 1116}})
    EXPECT_EQ(first(name).group, group) << name;

  tekmo::baseResults().equations = -3;
  EXPECT_EQ(model->SetUpEquations(), -3);
  EXPECT_EQ(model->m_groupBase, 1000);
  tekmo::baseResults() = {};
  QZ_ModelType::m_stLastGroup = lastGroup;
}

// The calls of the unscaled law, of a scaled one and of the temperature, node by node; the scaled
// factors bit for bit.
TEST_F(ZieglerNattaEquationsTest, CallsOfTheLaws) {
  Case c = everyRole("Yes");
  c.sites = 1;
  EXPECT_EQ(run(c), Names{});
  ASSERT_NE(model, nullptr);
  using K = tekmo::PrefixNode::Kind;
  const auto shape = [](const tekmo::StatedEquation& eq) {
    std::string s;
    for (const tekmo::PrefixNode& n : eq.nodes) {
      s += n.kind == K::Op        ? "o" + std::to_string(n.code)
           : n.kind == K::Real    ? std::string("d")
           : n.kind == K::Integer ? "i" + std::to_string(n.code)
                                  : std::string("v");
      s += ' ';
    }
    return s;
  };
  EXPECT_EQ(shape(first("QZ_Eqn1")), "o20 v o19 d v ");
  EXPECT_EQ(shape(first("QZ_Eqn5")), "o20 v o21 i3600 o21 v o36 o15 o21 o22 v v o20 o22 i1 v o22 i1 v ");
  EXPECT_EQ(shape(first("QZ_Eqn27")), "o20 o21 d v o21 d o21 v o36 o15 o21 o22 v v o20 o22 i1 v o22 i1 v ");
  for (const char* name : {"QZ_Eqn27", "QZ_Eqn29"}) {
    const tekmo::StatedEquation& eq = first(name);
    EXPECT_EQ(eq.nodes[2].real, 1e-05) << name;
    EXPECT_EQ(eq.nodes[5].real, 1e-05 * 3600) << name;
    EXPECT_NE(eq.nodes[5].real, 0.036) << name;
  }
}

// At the reference temperature the laws give K = 3600 · K0 and S · K = F · K0; away from it the
// exponent: spontaneous activation with K0 0.5, AE 0.05, TR 360 at 340 K.
TEST_F(ZieglerNattaEquationsTest, ResidualsOfTheLaws) {
  Case c = everyRole("Yes");
  c.sites = 1;
  EXPECT_EQ(run(c), Names{});
  ASSERT_NE(model, nullptr);
  QZ_ZNGLOBAL* zn = model->ZN.Structure();
  ASSERT_NE(zn, nullptr);
  struct Point {
    const char* law;
    double k0, ae, tr, tk, k;
  };
  const Point points[] = {{"QZ_Eqn5", 2, 0.03, 350, 350, 7200},
                          {"QZ_Eqn27", 2, 0.03, 350, 350, 7200},
                          {"QZ_Eqn5", 0.5, 0.05, 360, 340, 673.7883776833561}};
  for (const Point& at : points) {
    SCOPED_TRACE(at.law);
    const bool spontaneous = std::string(at.law) == "QZ_Eqn5";
    setValue(spontaneous ? zn->K0_SSA.Find("SSA", 1, "CAT") : zn->K0_CTH.Find("CTH", 1, "A", "H2"), at.k0);
    setValue(spontaneous ? zn->AE_SSA.Find("SSA", 1, "CAT") : zn->AE_CTH.Find("CTH", 1, "A", "H2"), at.ae);
    setValue(spontaneous ? zn->TR_SSA.Find("SSA", 1, "CAT") : zn->TR_CTH.Find("CTH", 1, "A", "H2"), at.tr);
    setValue(spontaneous ? model->K_SSA.Find("SSA", 1, "CAT") : model->K_CTH.Find("CTH", 1, "A", "H2"), at.k);
    setValue(&model->TK, at.tk);
    const tekmo::Evaluation r = tekmo::residualOf(equations(), positionOf(at.law));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NEAR(r.value, 0.0, 1e-12);
  }
}

// The structure's own component list without a "SITES" option gives it no sites while the model
// has two: every law that names a site parameter is skipped, registration and expressions alike, and
// each skip is recorded; the laws without a site and the zero forms state.
TEST_F(ZieglerNattaEquationsTest, SitesTheStructureLacks) {
  Case c = everyRole("Yes");
  c.reactions["ACT-SPON"] = "Hide";
  session = std::make_unique<tekmo::Session>(frmech2::library());
  std::string why;
  tekmo::Settings s = settingsOf(c);
  s.globalStructures[0].components = c.components;
  ASSERT_TRUE(session->create("VORTA3", &why)) << why;
  ASSERT_TRUE(session->apply(s, &why)) << why;
  report = session->run();
  for (const tekmo::ModelReport& m : report.models)
    if (m.path == "ZN(1)") model = dynamic_cast<QZ_ZIEGLERNATTA4*>(m.model);
  ASSERT_NE(model, nullptr);
  EXPECT_FALSE(report.problems.empty());
  EXPECT_EQ(tekmo::crossCheck(equations(), model), Names{});
  EXPECT_EQ(count("QZ_Eqn4"), 2u);
  EXPECT_EQ(count("QZ_Eqn45"), 1u);
  EXPECT_EQ(count("QZ_Eqn59"), 1u);
  for (int law = 7; law <= 57; law += 2) {
    if (law == 45) continue;
    EXPECT_EQ(count("QZ_Eqn" + std::to_string(law)), 0u) << law;
  }
}

}  // namespace
