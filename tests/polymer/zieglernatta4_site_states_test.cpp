// The Ziegler-Natta kinetics' component rates, site totals and catalyst site states, held against their
// rows (copied as test data) on ZN(1): the two fixtures of the rows, the counts and orders the sets
// give, the calls of the largest trees, residuals of the balances, the missing attribute elements and
// the one report of reverse inhibition without inhibited sites.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/polymer/zieglernatta4_cases.h"

namespace {

using namespace zieglernatta4_cases;

const RowFile& file() {
  static const RowFile f("zieglernatta4_site_states.rows");
  return f;
}

bool holds(const Names& set, const char* name) {
  return std::find(set.begin(), set.end(), name) != set.end();
}

// The rows a case states, in order: the component rates and totals, one of the two share forms, the
// catalyst loop with its site loop, the inhibited sites when selected (site outer), the active sites
// and the segments' zero rates.
Expected siteStatesFor(const Case& c) {
  Expected e(setsOf(c));
  for (int n = 60; n <= 73; ++n) e.add(file()["QZ_Eqn" + std::to_string(n)]);
  const Names catalysts = rolesOf(c, "CATSET");
  e.add(file()[catalysts.size() > 1 ? "QZ_Eqn74" : "QZ_Eqn75"]);
  for (const std::string& cat : catalysts) {
    const Binding byCatalyst{{"c", Value{false, cat}}};
    e.add(file(), {"QZ_Eqn76", "QZ_Eqn77", "QZ_Eqn78"}, byCatalyst);
    for (int s = 1; s <= c.sites; ++s) {
      Binding both = byCatalyst;
      both["s"] = Value{true, std::to_string(s)};
      e.add(file(), {"QZ_Eqn79", "QZ_Eqn80"}, both);
    }
  }
  if (holds(c.catalystAttributes, "CISFLOW"))
    for (int s = 1; s <= c.sites; ++s) {
      const Binding bySite{{"s", Value{true, std::to_string(s)}}};
      e.add(file()["QZ_Eqn81"], bySite);
      for (const std::string& cat : catalysts) {
        Binding both = bySite;
        both["c"] = Value{false, cat};
        e.add(file(), {"QZ_Eqn82", "QZ_Eqn83"}, both);
      }
    }
  e.add(file()["QZ_Eqn84"]).add(file()["QZ_Eqn85"]);
  return e;
}

// Every type "Yes", one component per role, two sites, a segment of no monomer and none of terminal
// double bonds (whose rates are the site block's).
Case oneOfEach(const char* option = "Yes") {
  Case c = everyRole(option);
  c.tdb.clear();
  c.components.erase(std::find(c.components.begin(), c.components.end(), "B"));
  c.roles["MONSET"] = {"A"};
  c.otherSegments = {"SX"};
  return c;
}

class ZieglerNattaSiteStatesTest : public ZieglerNattaCaseTest {
 protected:
  // The run has the problems given, the cross-check is clean, and the rows hold.
  void expectCase(const Case& c, const Names& problems = {}) {
    EXPECT_EQ(run(c), problems);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(tekmo::crossCheck(equations(), model), Names{});
    expectStated(equations(), model, {&file()}, siteStatesFor(c));
  }
  // The names stated between the first and the last equation of [from, to], in order.
  Names namesBetween(int from, int to) const {
    Names out;
    for (const auto& eq : equations().equations()) {
      const int n = eq.name.rfind("QZ_Eqn", 0) == 0 ? std::stoi(eq.name.substr(6)) : 0;
      if (n >= from && n <= to) out.push_back(eq.name);
    }
    return out;
  }
  std::string printed(const std::string& name) const { return tekmo::printStated(first(name), model); }
  static size_t occurrences(const std::string& text, const std::string& word) {
    size_t n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) ++n;
    return n;
  }
};

// Only propagation on, then every type "Yes" or hidden with one component per role and two sites: the
// rows hold and the two interpreters agree. With every type "No" the sums are empty but the elements
// outside them stay.
TEST_F(ZieglerNattaSiteStatesTest, RowsOfTheFixtures) {
  Case propagation;
  propagation.reactions = {{"PROPAGATION", "Yes"}};
  expectCase(propagation);
  expectCase(oneOfEach());
  expectCase(oneOfEach("Hide"));

  expectCase(oneOfEach("No"));
  const auto variables = [&](const std::string& name) {
    const auto& nodes = first(name).nodes;
    return std::count_if(nodes.begin(), nodes.end(), [](const tekmo::PrefixNode& n) {
      return n.kind == tekmo::PrefixNode::Kind::Variable;
    });
  };
  EXPECT_NE(printed("QZ_Eqn77").find("^MWS(\"CAT\")"), std::string::npos) << printed("QZ_Eqn77");
  EXPECT_NE(printed("QZ_Eqn77").find("MAX_SITES"), std::string::npos);
  EXPECT_EQ(occurrences(printed("QZ_Eqn80"), "FRACCVS(\"CAT\", 1)"), 6u);
  EXPECT_EQ(variables("QZ_Eqn78"), 2);
  EXPECT_EQ(variables("QZ_Eqn82"), 2);
}

// How many equations the sets give and in which order: 60 to 75 the role sizes, the sites, two, the
// polymers and catalyst × site; 76 to 85 per catalyst 3 + 2 · sites, then the sites, the segment
// triples, and with "CISFLOW" sites · (1 + 2 · catalysts).
TEST_F(ZieglerNattaSiteStatesTest, CountsAndOrders) {
  struct Row {
    const char* what;
    Names catalysts;
    int sites;
    bool inhibited;
    Names shares;  // the share equations, catalyst-major
  };
  const Row rows[] = {
      {"no catalyst", {}, 2, true, {}},
      {"one catalyst", {"CAT"}, 2, false, {"QZ_Eqn75", "QZ_Eqn75"}},
      {"two catalysts, three sites", {"CAT", "CAT2"}, 3, true, Names(6, "QZ_Eqn74")},
      {"two catalysts, no site", {"CAT", "CAT2"}, 0, true, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Case c = oneOfEach();
    c.components.insert(c.components.begin(), "CAT2");
    c.roles["CATSET"] = row.catalysts;
    c.sites = row.sites;
    c.otherSegments = {"SX", "SY"};
    if (!row.inhibited) {
      c.catalystAttributes = {"CPSFLOW", "CDSFLOW", "CVSFLOW"};
      c.reactions["RSINH-H2"] = c.reactions["RSINH-POISON"] = "No";
    }
    if (row.sites == 0) {
      // Without sites the reactor misses the scales of its bulk attributes: those problems alone.
      for (const std::string& problem : run(c))
        EXPECT_NE(problem.find("the polymer attribute "), std::string::npos) << problem;
      ASSERT_NE(model, nullptr);
      EXPECT_EQ(tekmo::crossCheck(equations(), model), Names{});
      expectStated(equations(), model, {&file()}, siteStatesFor(c));
    } else {
      expectCase(c);
    }
    const size_t cats = row.catalysts.size(), sites = row.sites, roles = 9 + cats;
    const size_t siteSegmentAttributes = selected(c, kSiteSegmentAttributes).size();
    EXPECT_EQ(namesBetween(60, 75).size(), roles + sites + 2 + 1 + cats * sites);
    EXPECT_EQ(namesBetween(76, 85).size(), cats * (3 + 2 * sites) + sites +
                                               2 * sites * siteSegmentAttributes +
                                               (row.inhibited ? sites * (1 + 2 * cats) : 0));
    EXPECT_EQ(namesBetween(74, 75), row.shares);
  }

  Case c = oneOfEach();
  c.components.insert(c.components.begin(), "CAT2");
  c.roles["CATSET"] = {"CAT", "CAT2"};
  expectCase(c);
  const auto where = [&](const char* name, const char* key) {
    for (const auto& eq : equations().equations())
      if (eq.name == name) {
        const std::string text = tekmo::printStated(eq, model);
        if (text.find(key) != std::string::npos) return eq.index;
      }
    return -1;
  };
  const int order[] = {where("QZ_Eqn79", "CVS(\"CAT\", 1)"),
                       where("QZ_Eqn80", "RCATSITE(\"CAT\", 1"),
                       where("QZ_Eqn79", "CVS(\"CAT\", 2)"),
                       where("QZ_Eqn80", "RCATSITE(\"CAT\", 2"),
                       where("QZ_Eqn76", "CPS(\"CAT2\")"),
                       where("QZ_Eqn81", "SUMCIS(1)"),
                       where("QZ_Eqn82", "RCATSITE(\"CAT\", 1"),
                       where("QZ_Eqn83", "CIS(\"CAT\", 1) /"),
                       where("QZ_Eqn82", "RCATSITE(\"CAT2\", 1"),
                       where("QZ_Eqn81", "SUMCIS(2)"),
                       where("QZ_Eqn84", "CAS(1)"),
                       where("QZ_Eqn84", "CAS(2)")};
  EXPECT_TRUE(std::is_sorted(std::begin(order), std::end(order)));
  EXPECT_EQ(std::count(std::begin(order), std::end(order), -1), 0);
}

// The calls of the rate sums and of the largest head, operator by operator; an empty sum is the sum
// operator and its end.
TEST_F(ZieglerNattaSiteStatesTest, CallsOfTheTrees) {
  Case c = oneOfEach("No");
  c.sites = 1;
  c.reactions["RSINH-H2"] = "Yes";
  EXPECT_EQ(run(c), Names{});
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(prefixShape(first("QZ_Eqn62")),
            "o20 o21 d v o21 d o20 o44 o21 v o24 v v o0 o19 o19 o44 o0 o44 o0 o19 o44 o0 o44 o0 ");
  EXPECT_EQ(first("QZ_Eqn62").nodes[2].real, 100.0);
  const std::string head =
      "o20 o21 d v o21 o22 d v o20 o20 o20 o20 o19 o20 o20 o19 o20 o20 o19 o19 o20 o19 o19 ";
  EXPECT_EQ(prefixShape(first("QZ_Eqn80")).substr(0, head.size()), head);
  const std::string empty = "o44 o0 ";
  std::string mass;
  for (int i = 0; i < 7; ++i) mass += "o44 o21 v v o0 ";
  // One component in each of the seven roles.
  EXPECT_EQ(prefixShape(first("QZ_Eqn72")), "o20 v o19 o20 o19 o19 " + mass.substr(0, 30) + "o19 o19 " +
                                                mass.substr(0, 45) + mass.substr(0, 30));
  EXPECT_EQ(prefixShape(first("QZ_Eqn75")), "o19 d v ");
  EXPECT_EQ(first("QZ_Eqn75").nodes[1].real, -1.0);
  EXPECT_NE(prefixShape(first("QZ_Eqn69")).find(empty), std::string::npos);
}

// The polymer balance holds at RATES(y) · MWS(y) = −(RPOLY + CORR); catalyst activation of one
// pre-catalyst into two catalysts takes from the one what it gives the two.
TEST_F(ZieglerNattaSiteStatesTest, ResidualsOfTheBalances) {
  Case c = oneOfEach("No");
  c.components.insert(c.components.begin(), "CAT2");
  c.roles["CATSET"] = {"CAT", "CAT2"};
  c.reactions["CAT-ACTIVATE"] = "Yes";
  EXPECT_EQ(run(c), Names{});
  ASSERT_NE(model, nullptr);
  QZ_ZNGLOBAL* zn = model->ZN.Structure();
  ASSERT_NE(zn, nullptr);
  auto* mws = dynamic_cast<QZ_ARRAY_S<QZ_MOLWEIGHT>*>(model->MWS.ExternalLink());
  ASSERT_NE(mws, nullptr);
  setValue(mws->Find("POL"), 52.0);
  setValue(&model->RPOLY, -30.0);
  setValue(&model->CORR, 4.0);
  setValue(model->RATES.Find("POL"), 0.5);
  const tekmo::Evaluation polymer = tekmo::residualOf(equations(), positionOf("QZ_Eqn73"));
  ASSERT_TRUE(polymer.ok) << polymer.error;
  EXPECT_NEAR(polymer.value, 0.0, 1e-12);

  // K · CONC(PRE)^ORD for each catalyst: 2 · 3^2 = 18 and 5 · 3^1 = 15.
  setValue(model->CONC.Find("PRE"), 3.0);
  setValue(model->K_ACC.Find("ACC", "PRE", "CAT"), 2.0);
  setValue(zn->ORD_ACC.Find("ACC", "PRE", "CAT"), 2.0);
  setValue(model->K_ACC.Find("ACC", "PRE", "CAT2"), 5.0);
  setValue(zn->ORD_ACC.Find("ACC", "PRE", "CAT2"), 1.0);
  setValue(model->RATES.Find("PRE"), -33.0);
  setValue(model->RATES.Find("CAT"), 18.0);
  setValue(model->RATES.Find("CAT2"), 15.0);
  for (size_t at = 0; at < equations().equations().size(); ++at) {
    const std::string& name = equations().equations()[at].name;
    if (name != "QZ_Eqn60" && name != "QZ_Eqn61") continue;
    const tekmo::Evaluation r = tekmo::residualOf(equations(), at);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NEAR(r.value, 0.0, 1e-12) << name;
  }
}

// Reverse inhibition names the inhibited sites, which only "CISFLOW" gives equations: without it the
// equations stay as the tables state them and registration reports once, naming what is selected.
TEST_F(ZieglerNattaSiteStatesTest, ReverseInhibitionWithoutInhibitedSites) {
  struct Row {
    const char* what;
    const char *hydrogen, *poison;
    bool inhibited;
    Names named;  // in the one error; none expected when empty
  };
  const Row rows[] = {
      {"hydrogen without CISFLOW", "Yes", "No", false, {"\"RSINH-H2\"", "CISFLOW"}},
      {"both, one hidden, without CISFLOW", "Yes", "Hide", false, {"\"RSINH-H2\" and \"RSINH-POISON\""}},
      {"hydrogen with CISFLOW", "Yes", "No", true, {}},
      {"no reverse inhibition", "No", "No", false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Case c = oneOfEach();
    c.reactions["RSINH-H2"] = row.hydrogen;
    c.reactions["RSINH-POISON"] = row.poison;
    if (!row.inhibited) c.catalystAttributes = {"CPSFLOW", "CDSFLOW", "CVSFLOW"};
    const Names problems = run(c);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(tekmo::crossCheck(equations(), model), Names{});
    expectStated(equations(), model, {&file()}, siteStatesFor(c));
    if (row.named.empty()) {
      EXPECT_EQ(problems, Names{});
      continue;
    }
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    EXPECT_EQ(problems[0].rfind("error in CISFLOW: ", 0), 0u) << problems[0];
    for (const std::string& word : row.named) EXPECT_NE(problems[0].find(word), std::string::npos) << word;
  }
}

// Without "CPSFLOW" among the catalyst attributes its elements do not exist: the potential-site
// equations are left out by both interpreters and each miss is recorded; the others state.
TEST_F(ZieglerNattaSiteStatesTest, CatalystAttributesTheSelectionLacks) {
  Case c;
  c.reactions = {{"PROPAGATION", "Yes"}};
  c.catalystAttributes = {"CDSFLOW", "CVSFLOW"};
  const Names problems = run(c);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(tekmo::crossCheck(equations(), model), Names{});
  EXPECT_FALSE(problems.empty());
  for (const std::string& problem : problems)
    EXPECT_NE(problem.find("CPSFLOW"), std::string::npos) << problem;
  EXPECT_EQ(count("QZ_Eqn76"), 0u);
  EXPECT_EQ(count("QZ_Eqn77"), 0u);
  EXPECT_EQ(count("QZ_Eqn78"), 1u);
  EXPECT_EQ(count("QZ_Eqn80"), 2u);
}

}  // namespace
