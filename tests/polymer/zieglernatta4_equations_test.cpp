// The Ziegler-Natta kinetics' absolute temperature, concentrations, zero rates and rate-constant pairs,
// held against their rows (copied as test data) on the element ZN(1) of a reactor whose structure ZN1
// the case fills: every type "Yes", every type hidden, the counts the roles and sites give, the
// groups SetUpEquations takes for JacPattern, the calls of the two laws and their residuals.
#include <cmath>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "host/flowsheet.h"
#include "tests/polymer/zieglernatta4_cases.h"

namespace {

using namespace zieglernatta4_cases;

const RowFile& file() {
  static const RowFile f("zieglernatta4_states_and_rate_constants.rows");
  return f;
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

class ZieglerNattaEquationsTest : public ZieglerNattaCaseTest {
 protected:
  // The case's run has no problem, the cross-check is clean, and the rows hold. Without sites the
  // reactor itself misses the scales of its bulk attributes: reactorScales allows those problems alone.
  // setLater: the role sets the structure is given only once the settings went in (a component in two
  // roles, or in a role and the polymer, which the driver refuses from a user).
  void expectCase(const Case& c, bool reactorScales = false, const std::vector<std::string>& setLater = {}) {
    Case applied = c;
    for (const std::string& role : setLater) applied.roles.erase(role);
    const Names problems = runSettings(settingsOf(applied), [&] {
      for (const std::string& role : setLater) {
        std::string literal, why;
        for (const std::string& name : c.roles.at(role)) literal += name + "\"";
        auto* set = dynamic_cast<QZ_VarParamProp*>(
            tekmo::flowsheet().FindStructure("ZN1")->FindRegistered(role.c_str()));
        ASSERT_NE(set, nullptr);
        EXPECT_TRUE(set->SetUserText(literal.c_str(), &why)) << why;
      }
    });
    if (reactorScales) {
      for (const std::string& problem : problems)
        EXPECT_NE(problem.find("the polymer attribute "), std::string::npos) << problem;
    } else if (c.polymer.empty()) {
      // The product takes the polymer, and no polymer is named: one line, the rows stated all the same.
      ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
      EXPECT_EQ(problems[0].rfind("error in POLYMER: ", 0), 0u) << problems[0];
    } else {
      EXPECT_EQ(problems, Names{});
    }
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(tekmo::crossCheck(equations(), model), Names{});
    expectStated(equations(), model, {&file()}, expectedFor(c));
  }

  // The names stated, in order, of the equations the rows cover.
  Names names() const {
    Names out;
    for (const auto& eq : equations().equations())
      if (file().has(eq.name)) out.push_back(eq.name);
    return out;
  }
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
    std::vector<std::string> setLater = {};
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
       {"QZ_Eqn1", "QZ_Eqn2", "QZ_Eqn2", "QZ_Eqn2", "QZ_Eqn3"},
       {"H2SET", "CATSET"}},
  };
  for (const States& row : states) {
    SCOPED_TRACE(row.what);
    Case s;
    s.components = row.components;
    s.polymer = row.polymer;
    s.roles = row.roles;
    s.reactions.clear();
    expectCase(s, false, row.setLater);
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
  EXPECT_EQ(model->m_nPatternEntries, static_cast<int64_t>(model->Equations().registeredNonZeros()));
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
  const auto shape = prefixShape;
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

// A structure whose component list gives it no sites while the model has two: every law that names
// a site parameter is skipped, registration and expressions alike, and each skip is recorded; the
// laws without a site and the zero forms state. The driver refuses such settings from a user, so the
// structure's list loses its "SITES" option once they went in.
TEST_F(ZieglerNattaEquationsTest, SitesTheStructureLacks) {
  Case c = everyRole("Yes");
  c.reactions["ACT-SPON"] = "Hide";
  session = std::make_unique<tekmo::Session>(frmech2::library());
  std::string why;
  ASSERT_TRUE(session->create("VORTA3", &why)) << why;
  ASSERT_TRUE(session->apply(settingsOf(c), &why)) << why;
  tekmo::flowsheet().FindStructure("ZN1")->ComponentList.Options()("SITES").Set(QZ_SetValue(vt::StringSet));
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
