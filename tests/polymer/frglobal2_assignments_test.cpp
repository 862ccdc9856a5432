// The free-radical structure's statements 1-186, held against their rows (copied as test data): what
// a new structure reaches, what two reaction types in use with two monomers reach, and a type switched
// off after it was on.
#include <fstream>
#include <map>
#include <sstream>

#include "declarations/assignments/program.h"
#include "host/paths.h"
#include "tests/polymer/polymer_fixture.h"

namespace {

using polymer::Object;
using tekmo::EventKind;
using testsupport::setText;

std::map<int, std::string> statementTargets() {
  std::ifstream in(std::string(VORTA3_TEST_DATA) + "/frglobal2_statements.tsv");
  std::map<int, std::string> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    std::string number, loops, target;
    std::getline(cells, number, '\t');
    std::getline(cells, loops, '\t');
    std::getline(cells, target, '\t');
    rows[std::stoi(number)] = target;
  }
  return rows;
}

// The recorded assignments of the structure's statements: number -> "target = value" lines.
std::multimap<int, std::string> assigned(const QZ_FRGLOBAL2& s) {
  std::multimap<int, std::string> out;
  for (const tekmo::Event* e : tekmo::recorder().of(EventKind::Assign))
    if (e->hasContext)
      out.emplace(e->stmt, tekmo::pathOf(*static_cast<const QZ_VarParamProp*>(e->object), &s) +
                               (e->facet.empty() ? "" : "." + e->facet) + " = " + e->detail);
  return out;
}

std::string text(const QZ_STRINGSET& set) { return set.fv().Describe(); }

class FRGlobalAssignmentsTest : public polymer::PolymerTest {};

TEST(FRGlobalStatementRows, EveryRowIsDeclaredInOrder) {
  const auto rows = statementTargets();
  ASSERT_EQ(rows.size(), 186u);
  std::vector<int> listed;
  for (const auto& [n, target] : rows) listed.push_back(n);
  EXPECT_EQ(QZ_FRGLOBAL2::AssignmentStatements().numbers(), listed);
}

TEST_F(FRGlobalAssignmentsTest, ANewStructureReachesNoRateFamily) {
  Object<QZ_FRGLOBAL2> s;
  s->SetDims();
  tekmo::recorder().clear();
  EXPECT_EQ(s->ExecuteAssignments(7, 3), 0);
  EXPECT_EQ(s->BaseA(), 6);
  EXPECT_EQ(s->BaseB(), 3);
  const auto got = assigned(*s);
  EXPECT_EQ(got.count(50), 0u);
  EXPECT_EQ(got.count(49) + got.count(51), 2u);
  for (int n = 52; n <= 65; ++n) EXPECT_EQ(got.find(n)->second.find("{}") != std::string::npos, true) << n;
  for (int n : {69, 74, 78, 83}) EXPECT_EQ(got.count(n), 0u) << n;
  for (int n = 89; n <= 175; ++n) EXPECT_EQ(got.count(n), 0u) << n;
  for (int n : {75, 77, 87, 88}) EXPECT_EQ(got.count(n), 1u) << n;
  EXPECT_EQ(text(s->RXNSET), "{}");
  // NINI is 1 before INITIATOR has its element: the first call misses INITIATOR(1), the next finds it.
  for (const std::string& problem : problems()) EXPECT_NE(problem.find("INITIATOR(1)"), std::string::npos);
  tekmo::recorder().clear();
  s->ExecuteAssignments(7, 3);
  EXPECT_TRUE(problems().empty()) << ::testing::PrintToString(problems());
}

TEST_F(FRGlobalAssignmentsTest, TypesInUseReachEveryPairOfMonomersAndASwitchedOffTypeLeaves) {
  Object<QZ_FRGLOBAL2> s;
  setText(s->ComponentList, "INI\"M1\"M2\"");
  s->SetDims();
  s->ExecuteAssignments(1, 0);
  setText(s->NMON, "2");
  s->SetDims();
  s->ExecuteAssignments(1, 0);
  setText(*s->MONOMER.FindElement(1), "M1");
  setText(*s->MONOMER.FindElement(2), "M2");
  setText(*s->REACTION.FindElement("PROPAGATION"), "Yes");
  setText(*s->REACTION.FindElement("TERM-COMB"), "Hide");
  s->ExecuteAssignments(1, 0);
  s->SetDims();
  tekmo::recorder().clear();
  s->ExecuteAssignments(1, 0);
  EXPECT_EQ(text(s->RXNSET), "{\"CP\", \"TC\"}");
  const auto got = assigned(*s);
  for (int n : {95, 100, 165}) {
    std::vector<std::string> keys;
    for (auto [at, end] = got.equal_range(n); at != end; ++at)
      keys.push_back(at->second.substr(0, at->second.find(')') + 1));
    EXPECT_EQ(keys.size(), 4u) << n;
  }

  // Switched off: the code leaves RXNARRAY under the same number, and with it RXNSET.
  setText(*s->REACTION.FindElement("PROPAGATION"), "no");
  tekmo::recorder().clear();
  s->ExecuteAssignments(1, 0);
  EXPECT_EQ(text(s->RXNSET), "{\"TC\"}");
  EXPECT_EQ(std::string(s->RXNARRAY.FindElement("PROPAGATION")->String()), "");
}

}  // namespace
