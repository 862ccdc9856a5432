// The fire model's equations held against the rows of their tables: which rows each orientation,
// standard, head type and credit states, in emission order and group, with their registration; the
// conditional blocks' names, depths and conditions; the wetted-area call sites; the exact order of
// the conditional protocol; and an option changed between two emissions.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "host/parse.h"
#include "host/parse_tree.h"
#include "tests/fire/fire_fixture.h"
#include "tests/support/equation_rows.h"

namespace {

using fire::FireTest;
using fire::Setting;
using namespace testsupport::rows;
using tekmo::EventKind;

using FireEquations = FireTest;

// Read once, at the first call, and shared by the tests after that. The static object also keeps
// one address, which expectStated is given.
const RowFile& geometry() {
  static const RowFile f("fire_geometry.rows");
  return f;
}
const RowFile& heatLoad() {
  static const RowFile f("fire_heat_load.rows");
  return f;
}

// Lets the case tables below list bare numbers: 13 stands for the row and equation "QZ_Eqn13".
std::string eqn(int n) { return "QZ_Eqn" + std::to_string(n); }

// Each case states the model afresh, turns its row numbers into expected rows and has expectStated
// compare the two. The positions are then counted separately, because rows in opposite branches
// share one.
TEST_F(FireEquations, EachCaseStatesItsRowsInOrder) {
  struct Case {
    const char* label;
    std::vector<Setting> settings;
    std::vector<int> rows;  // both branches of every conditional, in emission order
    // Distinct equation indices, not rows. Vertical API-521 lists ten rows but has five positions:
    // three for the geometry, one for equation 40 and one for equation 42.
    int positions;
  };
  // The five heat-load equations of the nested area conditions. They are alternatives to one
  // another, so together they take a single position.
  const std::vector<int> chain = {53, 54, 55, 56, 57};
  // The first list is taken by value, so the shared lists below stay as they are. Nested calls
  // keep the emission order: geometry, then factors, then the chain.
  auto with = [](std::vector<int> a, const std::vector<int>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  // The gaps in the geometry lists are the wetted-area calls, such as 15, 17 and 22 here. They
  // take positions too, but are named like "QZ_Eqn15[1]" and have their own test. The lists are
  // for elliptical heads: 18 and 23 give way to 19 and 24 for hemispherical ones, and 31 and 36 to
  // 32 and 37 for flat ones.
  const std::vector<int> verticalApi521 = {13, 14, 16, 18, 20, 21, 23, 25};
  const std::vector<int> verticalOther = {26, 27, 29, 31, 33, 34, 36, 38};
  const std::vector<int> horizontalApi521 = {1, 3, 4, 6, 7, 9};
  const std::vector<int> horizontalOther = {10, 12};
  const Setting api2000{"FIRESTANDARD", "API-2000"}, nfpa{"FIRESTANDARD", "NFPA-30"};
  const Setting horizontal{"ORIENTATION", "Horizontal"};
  auto credit = [](const char* name) { return Setting{name, "Yes"}; };
  // API-2000 has two factor equations at positions of their own, so 3 + 2 + 1 = 6. NFPA-30 has one
  // factor position, so 3 + 1 + 1 = 5, whether it is a pair of branches such as 50 and 52 or a
  // single equation such as 47. A portable tank takes 47 even with the drainage and water spray
  // credits set, which by themselves would take 49.
  const Case cases[] = {
      {"API-521, vertical", {}, with(verticalApi521, {40, 42}), 5},
      {"API-521, horizontal", {horizontal}, with(horizontalApi521, {40, 42}), 5},
      {"API-2000, vertical", {api2000}, with(verticalOther, with({44, 46}, chain)), 6},
      {"API-2000, horizontal", {api2000, horizontal}, with(horizontalOther, with({44, 46}, chain)), 6},
      {"NFPA-30, vertical", {nfpa}, with(verticalOther, with({50, 52}, chain)), 5},
      {"NFPA-30, horizontal", {nfpa, horizontal}, with(horizontalOther, with({50, 52}, chain)), 5},
      // Option values in any case; any orientation but "Horizontal" is vertical.
      {"nfpa-30, horizontal in small letters",
       {{"FIRESTANDARD", "nfpa-30"}, {"ORIENTATION", "horizontal"}},
       with(horizontalOther, with({50, 52}, chain)),
       5},
      {"API-521, hemispherical heads",
       {{"H_TYPE", "Hemispherical"}},
       {13, 14, 16, 19, 20, 21, 24, 25, 40, 42},
       5},
      {"NFPA-30, flat heads",
       {nfpa, {"H_TYPE", "Flat"}},
       with({26, 27, 29, 32, 33, 34, 37, 38, 50, 52}, chain),
       5},
      {"API-521, credits", {credit("INSULCREDIT"), credit("DRAINCREDIT")}, with(verticalApi521, {39, 41}), 5},
      {"API-2000, credits",
       {api2000, credit("INSULCREDIT"), credit("DRAINCREDIT")},
       with(verticalOther, with({43, 45}, chain)),
       6},
      {"NFPA-30, portable tank",
       {nfpa, credit("PORTABLETANK"), credit("DRAINCREDIT"), credit("WATERSPRAYCREDIT")},
       with(verticalOther, with({47}, chain)),
       5},
      {"NFPA-30, every credit",
       {nfpa, credit("DRAINCREDIT"), credit("WATERSPRAYCREDIT"), credit("INSULCREDIT")},
       with(verticalOther, with({48}, chain)),
       5},
      {"NFPA-30, drainage and water spray",
       {nfpa, credit("DRAINCREDIT"), credit("WATERSPRAYCREDIT")},
       with(verticalOther, with({49}, chain)),
       5},
      {"NFPA-30, insulation", {nfpa, credit("INSULCREDIT")}, with(verticalOther, with({50, 51}, chain)), 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fresh();
    QZ_FIRECALCS& m = state(c.settings);
    Expected expected(Sets{});
    // A number is looked up in the geometry rows first and otherwise taken from the heat-load
    // rows, so one list can run across both files.
    for (int n : c.rows) expected.add(geometry().has(eqn(n)) ? geometry()[eqn(n)] : heatLoad()[eqn(n)]);
    expectStated(m.Equations(), &m, {&geometry(), &heatLoad()}, expected);
    std::set<int> positions;
    for (const auto& eq : m.Equations().equations()) positions.insert(eq.index);
    EXPECT_EQ(static_cast<int>(positions.size()), c.positions);
    // The model's own count has to agree with the positions it stated, or registration and
    // emission would have drifted apart.
    EXPECT_EQ(m.m_ownEqnCount, c.positions);
  }
}

// Each conditional once, with its depth and its condition as the tables write it, in the order the
// blocks open.
TEST_F(FireEquations, ConditionalsHaveTheirDepthsAndConditions) {
  struct Block {
    const char* name;
    int depth;
    const char* condition;
  };
  const char* const atGrade = "(ELEVATION < EPS) and (\"Flat\" != H_TYPE)";
  // Each block stands in the second branch of the one before it, which is why the depth grows from
  // 1 to 4.
  const std::vector<Block> chain = {
      {"QZ_If29", 1, "AFIRE < 18.580608"},
      {"QZ_If30", 2, "AFIRE < 92.90304"},
      {"QZ_If31", 3, "AFIRE < 260.128512"},
      {"QZ_If32", 4,
       "(\"Yes\" == REFRIGERATEDTANK) or ((\"No\" == REFRIGERATEDTANK) and (DESIGNP > 1.0821976))"}};
  // Puts a case's own blocks ahead of the chain. The chain starts at depth 1 again, since those
  // blocks are closed before it opens.
  auto then = [&](std::vector<Block> first) {
    first.insert(first.end(), chain.begin(), chain.end());
    return first;
  };
  struct Case {
    std::vector<Setting> settings;
    std::vector<Block> blocks;
  };
  // The bounds of "QZ_If27" and "QZ_If29" differ in the last digit, 18.580606 against 18.580608,
  // and must stay apart: an area of 18.580607 meets both conditions.
  const Case cases[] = {
      {{{"ORIENTATION", "Horizontal"}},
       {{"QZ_If3", 1, "ELEVATION > 7.62"}, {"QZ_If4", 2, "(ELEVATION + D_TANK) < 7.62"}}},
      {{{"ORIENTATION", "Horizontal"}, {"FIRESTANDARD", "NFPA-30"}},
       then({{"QZ_If27", 1, "(\"Yes\" == DRAINCREDIT) and (AFIRE > 18.580606)"}})},
      {{},
       {{"QZ_If6", 1, "ELEVATION > 7.62"},
        {"QZ_If7", 2, "(ELEVATION + LEVEL) < 7.62"},
        {"QZ_If8", 3, atGrade},
        {"QZ_If10", 3, atGrade}}},
      {{{"FIRESTANDARD", "API-2000"}},
       then({{"QZ_If12", 1, "ELEVATION > 9.144"},
             {"QZ_If13", 2, "(ELEVATION + LEVEL) < 9.144"},
             {"QZ_If14", 3, atGrade},
             {"QZ_If16", 3, atGrade}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.blocks.front().name);
    fresh();
    QZ_FIRECALCS& m = state(c.settings);
    // The host lists a block when its condition comes, after its first branch.
    std::map<std::string, const tekmo::ConditionalBlock*> blocks;
    // Blocks are found by name, so the order in the case tables need not be the host's. The map
    // points into the model's list, so the model must not state again while it is in use.
    for (const tekmo::ConditionalBlock& b : m.Equations().conditionalBlocks()) blocks[b.name] = &b;
    ASSERT_EQ(blocks.size(), c.blocks.size());
    for (const Block& want : c.blocks) {
      SCOPED_TRACE(want.name);
      // Has to stop the test here: for an unknown name, operator[] below would insert a null
      // pointer, which is then dereferenced.
      ASSERT_EQ(blocks.count(want.name), 1u);
      const tekmo::ConditionalBlock& b = *blocks[want.name];
      EXPECT_EQ(b.depth, want.depth);
      std::string why;
      // The written text and the stated condition are both turned into trees and compared as such,
      // so the test does not hang on how a condition is printed.
      const auto written = tekmo::parseExpression(want.condition, &why);
      ASSERT_TRUE(written) << why;
      const auto stated = tekmo::treeOf(b.condition, &m, true, &why);
      ASSERT_TRUE(stated) << why;
      EXPECT_TRUE(tekmo::matches(*written, *stated)) << tekmo::printCondition(b, &m);
    }
  }
}

// Every wetted-area call: its identifier, flag and arguments, and its one equation, named after the
// call with the output's index, in the geometry group.
TEST_F(FireEquations, EveryWettedAreaCallHasItsTagAndArguments) {
  const std::map<std::string, int32_t> tags = {
      {"QZ_Eqn2", 363255200},  {"QZ_Eqn5", 363251840},  {"QZ_Eqn8", 363252064},  {"QZ_Eqn11", 363256432},
      {"QZ_Eqn15", 363256656}, {"QZ_Eqn17", 363252624}, {"QZ_Eqn22", 363252848}, {"QZ_Eqn28", 363254304},
      {"QZ_Eqn30", 363254640}, {"QZ_Eqn35", 363256096}};
  const std::string call =
      "QZProc_PWETAREAVES VX55IF_spwav@Runvex mode 0 in (FIRELEVEL, L_TANK, D_TANK, ORIENTATION, H_TYPE) "
      "out (AWETTED)";
  std::map<std::string, int32_t> seen;
  const std::vector<Setting> horizontal = {{"ORIENTATION", "Horizontal"}},
                             nfpa = {{"FIRESTANDARD", "NFPA-30"}};
  // These four settings reach all ten calls: three each for horizontal API-521, vertical API-521
  // and vertical NFPA-30, and one for horizontal NFPA-30. API-2000 needs no run of its own, as it
  // states the same geometry rows as NFPA-30.
  for (const auto& settings :
       {std::vector<Setting>{}, horizontal, nfpa, std::vector<Setting>{horizontal[0], nfpa[0]}}) {
    fresh();
    QZ_FIRECALCS& m = state(settings);
    for (const tekmo::Event* e : tekmo::recorder().of(EventKind::Procedure)) {
      if (e->outcome != "equation") continue;
      SCOPED_TRACE(e->name);
      // Gathered over all the settings, under the name with its output index, such as
      // "QZ_Eqn15[1]".
      seen[e->name] = static_cast<int32_t>(e->number);
      EXPECT_EQ(e->detail, call);
      EXPECT_EQ(e->flag, 0);
    }
    // The same calls seen from the stated equations, where the call's name and the equation's name
    // are held separately.
    for (const tekmo::StatedEquation& eq : m.Equations().equations())
      if (eq.procedure) {
        EXPECT_EQ(eq.callName + "[1]", eq.name);
        EXPECT_EQ(eq.offset, 37) << eq.name;
        EXPECT_EQ(tags.count(eq.callName), 1u) << eq.callName;
      }
  }
  std::map<std::string, int32_t> expected;
  // The table has the bare call names, so the index is added before comparing. Comparing whole
  // maps makes a call that is absent fail as well as one that is not in the table.
  for (const auto& [name, tag] : tags) expected[name + "[1]"] = tag;
  EXPECT_EQ(seen, expected);
}

// What JacPattern says, in order: equations by name and position, and the conditional protocol.
std::vector<std::string> trace() {
  std::vector<std::string> out;
  for (const tekmo::Event& e : tekmo::recorder().events()) {
    // The recorder holds events of other operations as well; only the emission's own belong in the
    // sequence.
    if (e.operation != "JacPattern") continue;
    switch (e.kind) {
      case EventKind::AddEquation:
        out.push_back(e.name + "@" + std::to_string(e.number));
        break;
      case EventKind::AddConditional:
        out.push_back("AddConditional");
        break;
      case EventKind::AddCondExpress:
        // The number is the position where the second branch starts again, and the detail is the
        // block's depth. The number of EndCondExpress is the last position of the first branch: 0
        // and 2 for "QZ_If6", whose first branch takes positions 0 to 2.
        out.push_back("AddCondExpress(" + std::to_string(e.number) + ", " + e.name + ", " + e.detail + ")");
        break;
      case EventKind::EndCondExpress:
        out.push_back("EndCondExpress(" + std::to_string(e.number) + ")");
        break;
      default:
        break;
    }
  }
  return out;
}

// Both branches of a block share their positions; a nest ends with its closing AddConditional calls in
// a row, innermost first; "QZ_If27" closes before the chain begins.
TEST_F(FireEquations, TheConditionalProtocolInOrder) {
  struct Case {
    const char* label;
    std::vector<Setting> settings;
    std::vector<std::string> trace;
  };
  const std::string AC = "AddConditional";
  // A block calls AddConditional twice, once after each branch, so the four blocks of the first
  // case give 8 calls and the five of the second give 10. After "QZ_Eqn20@2" the first call closes
  // "QZ_If8" and the next ends the first branch of "QZ_If7", whose second branch then starts again
  // at 0. The three calls after "QZ_Eqn25@2" close "QZ_If10", "QZ_If7" and "QZ_If6".
  const Case cases[] = {
      {"API-521, vertical",
       {},
       {"QZ_Eqn13@0",
        "QZ_Eqn14@1",
        "QZ_Eqn15[1]@2",
        AC,
        "AddCondExpress(0, QZ_If6, 1)",
        "EndCondExpress(2)",
        "QZ_Eqn16@0",
        "QZ_Eqn17[1]@1",
        "QZ_Eqn18@2",
        AC,
        "AddCondExpress(2, QZ_If8, 3)",
        "EndCondExpress(2)",
        "QZ_Eqn20@2",
        AC,
        AC,
        "AddCondExpress(0, QZ_If7, 2)",
        "EndCondExpress(2)",
        "QZ_Eqn21@0",
        "QZ_Eqn22[1]@1",
        "QZ_Eqn23@2",
        AC,
        "AddCondExpress(2, QZ_If10, 3)",
        "EndCondExpress(2)",
        "QZ_Eqn25@2",
        AC,
        AC,
        AC,
        "QZ_Eqn40@3",
        "QZ_Eqn42@4"}},
      {"NFPA-30, horizontal",
       {{"FIRESTANDARD", "NFPA-30"}, {"ORIENTATION", "Horizontal"}},
       {"QZ_Eqn10@0",
        "QZ_Eqn11[1]@1",
        "QZ_Eqn12@2",
        "QZ_Eqn50@3",
        AC,
        "AddCondExpress(3, QZ_If27, 1)",
        "EndCondExpress(3)",
        "QZ_Eqn52@3",
        AC,
        "QZ_Eqn53@4",
        AC,
        "AddCondExpress(4, QZ_If29, 1)",
        "EndCondExpress(4)",
        "QZ_Eqn54@4",
        AC,
        "AddCondExpress(4, QZ_If30, 2)",
        "EndCondExpress(4)",
        "QZ_Eqn55@4",
        AC,
        "AddCondExpress(4, QZ_If31, 3)",
        "EndCondExpress(4)",
        "QZ_Eqn56@4",
        AC,
        "AddCondExpress(4, QZ_If32, 4)",
        "EndCondExpress(4)",
        "QZ_Eqn57@4",
        AC,
        AC,
        AC,
        AC}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    fresh();
    QZ_FIRECALCS& m = state(c.settings);
    EXPECT_EQ(trace(), c.trace);
    // The registration calls AddConditional as often.
    const auto closes = std::count(c.trace.begin(), c.trace.end(), AC);
    EXPECT_EQ(m.Equations().registrationConditionals().size(), static_cast<size_t>(closes));
  }
}

// The head type is read when JacPattern runs: the same position states the other equation.
TEST_F(FireEquations, AHeadTypeChangedBetweenTwoEmissionsChangesTheStatedEquation) {
  QZ_FIRECALCS& m = state({});
  auto stated = [&] {
    std::vector<std::string> names;
    for (const auto& eq : m.Equations().equations())
      names.push_back(eq.name + "@" + std::to_string(eq.index));
    return names;
  };
  // The expected list is the first emission with only the two head equations renamed. Both stand
  // at position 2, in opposite branches of "QZ_If7"; everything else must come out unchanged.
  std::vector<std::string> expected = stated();
  for (std::string& name : expected) {
    if (name == "QZ_Eqn18@2") name = "QZ_Eqn19@2";
    if (name == "QZ_Eqn23@2") name = "QZ_Eqn24@2";
  }
  // Makes sure that a name was really replaced; otherwise the comparison after the second emission
  // would prove nothing.
  ASSERT_NE(expected, stated());

  testsupport::setText(m.H_TYPE, "Hemispherical");
  // Sized by what was registered for the elliptical heads, since only JacPattern runs again and
  // not the registration.
  std::vector<int64_t> rows(m.Equations().registeredNonZeros()), columns(rows.size());
  int64_t* p = rows.data();
  int64_t* q = columns.data();
  // The host needs the bounds of both buffers before JacPattern runs. They are cleared afterwards
  // because the vectors are local to this test.
  m.Equations().setPatternBuffers(p, p + rows.size(), q, q + columns.size());
  QZ_EquationType* none = nullptr;
  EXPECT_EQ(m.JacPattern(p, q, &none), 5);
  m.Equations().clearPatternBuffers();
  EXPECT_EQ(stated(), expected);
  // The hemispherical equations have to fill exactly the registered number of entries, or the
  // pattern would no longer fit its registration.
  EXPECT_EQ(m.m_nPatternEntries, static_cast<int64_t>(rows.size()));
  EXPECT_EQ(testsupport::problems(), std::vector<std::string>{});
}

}  // namespace
