// The free-radical structure's statements 1-186, held against their rows (copied as test data): every
// recorded assignment names its row's target with the loops' elements in place, its facet and the
// value the row gives. The cases: a new structure, two reaction types in use with two monomers, a type
// switched off after it was on, roles and their counts, and the gel-effect kinds.
#include "declarations/assignments/program.h"
#include "tests/polymer/polymer_fixture.h"
#include "tests/polymer/structure_rows.h"

namespace {

using polymer::Object;
using tekmo::EventKind;
using testsupport::setText;

const std::map<int, testsupport::StatementRow>& statementRows() {
  static const auto rows = testsupport::statementRows("frglobal2_statements.tsv");
  return rows;
}

std::vector<polymer::Reached> reached(QZ_FRGLOBAL2& s) { return polymer::reached(s, statementRows()); }
using polymer::indexSets;
using polymer::keysOf;
using polymer::of;
using polymer::valuesOf;

std::string text(const QZ_STRINGSET& set) { return set.fv().Describe(); }

class FRGlobalAssignmentsTest : public polymer::PolymerTest {
 protected:
  static void run(QZ_FRGLOBAL2& s, const std::vector<std::pair<QZ_VarParamProp*, const char*>>& counts,
                  const std::function<void(QZ_FRGLOBAL2&)>& values) {
    polymer::settle(s, counts, values);
  }
};

TEST(FRGlobalStatementRows, EveryRowIsDeclaredInOrder) {
  const auto& rows = statementRows();
  ASSERT_EQ(rows.size(), 186u);
  std::vector<int> listed;
  for (const auto& [n, row] : rows) listed.push_back(n);
  EXPECT_EQ(QZ_FRGLOBAL2::AssignmentStatements().numbers(), listed);
}

TEST_F(FRGlobalAssignmentsTest, ANewStructureReachesNoRateFamily) {
  Object<QZ_FRGLOBAL2> s;
  s->SetDims();
  tekmo::recorder().clear();
  EXPECT_EQ(s->ExecuteAssignments(7, 3), 0);
  EXPECT_EQ(s->BaseA(), 6);
  EXPECT_EQ(s->BaseB(), 3);
  const auto got = reached(*s);
  EXPECT_TRUE(of(got, 50).empty());
  EXPECT_EQ(valuesOf(got, 49), std::vector<std::string>{"set {}"});
  EXPECT_EQ(valuesOf(got, 51), std::vector<std::string>{"set {}"});
  for (int n = 52; n <= 65; ++n) EXPECT_EQ(valuesOf(got, n), std::vector<std::string>{"set {}"}) << n;
  for (int n = 69; n <= 74; ++n) EXPECT_TRUE(of(got, n).empty()) << n;
  for (int n = 78; n <= 83; ++n) EXPECT_TRUE(of(got, n).empty()) << n;
  for (int n = 89; n <= 175; ++n) EXPECT_TRUE(of(got, n).empty()) << n;
  for (int n : {75, 77, 87, 88}) EXPECT_EQ(of(got, n).size(), 1u) << n;
  EXPECT_EQ(text(s->RXNSET), "{}");
  // NINI is 1 before INITIATOR has its element: the first call misses INITIATOR(1), the next finds it.
  // The index set's first pass takes the count as the call found it, the second the statement's.
  for (const std::string& problem : problems()) EXPECT_NE(problem.find("INITIATOR(1)"), std::string::npos);
  const auto first = indexSets();
  EXPECT_EQ(first.front(), "1 pass 0 {}");
  EXPECT_NE(std::find(first.begin(), first.end(), "1 pass 1 {1}"), first.end());
  tekmo::recorder().clear();
  s->ExecuteAssignments(7, 3);
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
  EXPECT_EQ(indexSets().front(), "1 pass 0 {1}");
  EXPECT_EQ(keysOf(reached(*s), 10), std::vector<std::string>{"1"});
}

TEST_F(FRGlobalAssignmentsTest, TypesInUseReachEveryPairOfMonomersAndASwitchedOffTypeLeaves) {
  Object<QZ_FRGLOBAL2> s;
  setText(s->ComponentList, "INI\"M1\"M2\"");
  run(*s, {{&s->NMON, "2"}}, [](QZ_FRGLOBAL2& x) {
    setText(*x.MONOMER.FindElement(1), "M1");
    setText(*x.MONOMER.FindElement(2), "M2");
    setText(*x.REACTION.FindElement("PROPAGATION"), "Yes");
    setText(*x.REACTION.FindElement("TERM-COMB"), "Hide");
  });
  EXPECT_EQ(text(s->RXNSET), "{\"CP\", \"TC\"}");
  const auto got = reached(*s);
  EXPECT_EQ(valuesOf(got, 50), (std::vector<std::string>{"string \"CP\"", "string \"TC\""}));
  const std::vector<std::string> pairs = {"CP, M1, M1", "CP, M1, M2", "CP, M2, M1", "CP, M2, M2"};
  for (int n : {95, 96, 97, 98, 99, 100, 165}) EXPECT_EQ(keysOf(got, n), pairs) << n;
  EXPECT_EQ(of(got, 107).size(), 4u);
  // Only fixed, never assigned: the activation volume and reference temperature keep their defaults.
  EXPECT_EQ(s->AV_CP.FindElement("CP", "M1", "M2")->Real(), 0.0);
  EXPECT_EQ(s->TR_CP.FindElement("CP", "M1", "M2")->Real(), 1000000.0);

  // Switched off ("no" counts as "No"): the code leaves RXNARRAY under the same number, and RXNSET.
  setText(*s->REACTION.FindElement("PROPAGATION"), "no");
  tekmo::recorder().clear();
  s->ExecuteAssignments(1, 0);
  EXPECT_EQ(text(s->RXNSET), "{\"TC\"}");
  EXPECT_EQ(std::string(s->RXNARRAY.FindElement("PROPAGATION")->String()), "");
  const auto off = reached(*s);
  EXPECT_EQ(keysOf(off, 50), (std::vector<std::string>{"PROPAGATION", "TERM-COMB"}));
  EXPECT_EQ(valuesOf(off, 50).front(), "string \"\"");
  EXPECT_TRUE(of(off, 95).empty());
}

// A chain-transfer type with no agent: its code is in use, but its arrays run over no agent.
TEST_F(FRGlobalAssignmentsTest, AnAgentTypeWithoutAgentsReachesNoArray) {
  Object<QZ_FRGLOBAL2> s;
  setText(s->ComponentList, "M1\"");
  run(*s, {{&s->NMON, "1"}}, [](QZ_FRGLOBAL2& x) {
    setText(*x.MONOMER.FindElement(1), "M1");
    setText(*x.REACTION.FindElement("CHAT-AGENT"), "Yes");
  });
  EXPECT_EQ(text(s->RXNSET), "{\"CTA\"}");
  const auto got = reached(*s);
  EXPECT_EQ(valuesOf(got, 57), std::vector<std::string>{"set {\"CTA\"}"});
  for (int n : {119, 120, 121, 122, 123, 124, 169}) EXPECT_TRUE(of(got, n).empty()) << n;
}

// Names collect without the empty one and without repeats; a count of 0 makes no VALID list; each
// monomer is AMON in turn, the last staying.
TEST_F(FRGlobalAssignmentsTest, RolesFollowTheirCounts) {
  Object<QZ_FRGLOBAL2> s;
  setText(s->ComponentList, "A\"B\"M1\"M2\"M3\"");
  run(*s, {{&s->NINI, "4"}, {&s->NMON, "3"}}, [](QZ_FRGLOBAL2& x) {
    // INITIATOR(2) keeps its empty name.
    for (const auto& [i, name] : {std::pair{1, "A"}, {3, "A"}, {4, "B"}})
      setText(*x.INITIATOR.FindElement(i), name);
    for (const auto& [i, name] : {std::pair{1, "M1"}, {2, "M2"}, {3, "M3"}})
      setText(*x.MONOMER.FindElement(i), name);
  });
  EXPECT_EQ(text(s->INISET), "{\"A\", \"B\"}");
  const auto got = reached(*s);
  EXPECT_EQ(keysOf(got, 10), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_TRUE(of(got, 13).empty());
  EXPECT_EQ(valuesOf(got, 32), (std::vector<std::string>{"string \"M1\"", "string \"M2\"", "string \"M3\""}));
  EXPECT_STREQ(s->AMON.String(), "M3");
}

// A gel-effect kind joins GELSET when it is not "No" in any case ("Hide" does, "no" does not), and its
// parameters are set over GELPARAMSET; switched off, it leaves.
TEST_F(FRGlobalAssignmentsTest, GelEffectKindsInUse) {
  Object<QZ_FRGLOBAL2> s;
  run(*s, {}, [](QZ_FRGLOBAL2& x) {
    setText(*x.GELEFFECT.FindElement("PROPAGATION"), "Hide");
    setText(*x.GELEFFECT.FindElement("INITIATION"), "no");
  });
  EXPECT_EQ(text(s->GELSET), "{\"PROPAGATION\"}");
  const auto got = reached(*s);
  EXPECT_EQ(keysOf(got, 183), std::vector<std::string>{"PROPAGATION"});
  EXPECT_EQ(of(got, 185).size(), 10u);
  EXPECT_EQ(of(got, 186).size(), 10u);

  // Switched off, the kind leaves GELARRAY under the same number, and GELSET.
  setText(*s->GELEFFECT.FindElement("PROPAGATION"), "No");
  tekmo::recorder().clear();
  s->ExecuteAssignments(1, 0);
  EXPECT_EQ(text(s->GELSET), "{}");
  EXPECT_EQ(valuesOf(reached(*s), 183), std::vector<std::string>{"string \"\""});
}

}  // namespace
