// The free-radical structure's statements 1-186, held against their rows (copied as test data): every
// recorded assignment names its row's target with the loops' elements in place, its facet and the
// value the row gives. The cases: a new structure, two reaction types in use with two monomers, a type
// switched off after it was on, roles and their counts, and the gel-effect kinds.
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

#include "declarations/assignments/program.h"
#include "host/paths.h"
#include "tests/polymer/polymer_fixture.h"

namespace {

using polymer::Object;
using tekmo::EventKind;
using testsupport::setText;

struct StatementRow {
  std::string loops, target, facet, value;
};

std::map<int, StatementRow> statementRows() {
  std::ifstream in(std::string(VORTA3_TEST_DATA) + "/frglobal2_statements.tsv");
  std::map<int, StatementRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    std::string number;
    StatementRow row;
    std::getline(cells, number, '\t');
    std::getline(cells, row.loops, '\t');
    std::getline(cells, row.target, '\t');
    std::getline(cells, row.facet, '\t');
    std::getline(cells, row.value);
    rows[std::stoi(number)] = row;
  }
  return rows;
}

// One recorded assignment: its statement, the loops' elements as its target names them, and the
// value with its kind as recorded.
struct Reached {
  int number = 0;
  std::string keys, value;
};

std::string escaped(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

// The value a row gives, as recorded; "" for one the case computes.
std::string rowValue(QZ_FRGLOBAL2& s, const std::string& value) {
  const std::string kind = value.substr(0, value.find(' ')), rest = value.substr(value.find(' ') + 1);
  if (value.find('{') != std::string::npos && (kind == "string" || kind == "computed")) return "";
  if (kind == "integer" || kind == "string" || kind == "set") return value;
  if (kind == "spec") return "specification spec " + rest;
  if (kind == "real") return "real " + VXValue::FromReal(std::stod(rest)).Describe();
  if (kind == "components") return "set " + s.ComponentList.fv().Describe();
  if (kind == "option") return "set " + s.ComponentList.Options()(rest.c_str()).v().Describe();
  if (kind == "copy")
    return "set " + static_cast<QZ_VarParamProp*>(s.FindRegistered(rest.c_str()))->fv().Describe();
  if (kind == "range") {
    std::string set;
    for (int i = 1; i <= static_cast<QZ_VarParamProp*>(s.FindRegistered(rest.c_str()))->Integer(); ++i)
      set += (set.empty() ? "" : ", ") + std::to_string(i);
    return "set {" + set + "}";
  }
  return "";
}

// The structure's assignments recorded since the log was cleared, in order, each held against its
// row: the target is the row's with the loops' elements in place of {x}, the facet is the row's, and
// a value the row gives (a constant, a copy, the component list, an option, a range, or the one its
// condition gives the other branch) is the one recorded.
std::vector<Reached> reached(QZ_FRGLOBAL2& s) {
  static const std::map<int, StatementRow> rows = statementRows();
  static const std::regex place(R"(\\\{[a-z]\\\})");
  std::vector<Reached> out;
  for (const tekmo::Event* e : tekmo::recorder().of(EventKind::Assign)) {
    if (!e->hasContext) continue;
    const auto row = rows.find(e->stmt);
    if (row == rows.end()) {
      ADD_FAILURE() << "no row " << e->stmt;
      continue;
    }
    const StatementRow& r = row->second;
    const std::string target = tekmo::pathOf(*static_cast<const QZ_VarParamProp*>(e->object), &s);
    std::smatch keys;
    if (!std::regex_match(target, keys, std::regex(std::regex_replace(escaped(r.target), place, "(.*)")))) {
      ADD_FAILURE() << e->stmt << ": " << target << " is no " << r.target;
      continue;
    }
    Reached got{e->stmt, "", e->valueKind + " " + e->detail};
    std::string value = r.value;
    static const std::regex placeholder(R"(\{[a-z]\})");
    std::sregex_iterator at(r.target.begin(), r.target.end(), placeholder);
    for (size_t k = 1; k < keys.size(); ++k, ++at) {
      got.keys += (k > 1 ? ", " : "") + keys[k].str();
      for (size_t v = value.find(at->str()); v != std::string::npos; v = value.find(at->str()))
        value.replace(v, at->length(), keys[k].str());
    }
    EXPECT_EQ(e->facet, r.facet == "-" ? "" : r.facet) << e->stmt << " " << target;
    // A row whose condition gives another value for its other branch: "(or ...: string "")".
    const size_t other = r.loops.find(": ");
    const bool otherBranch =
        other != std::string::npos && got.value == r.loops.substr(other + 2, r.loops.rfind(')') - other - 2);
    if (const std::string want = rowValue(s, value); !want.empty() && !otherBranch) {
      EXPECT_EQ(got.value, want) << e->stmt << " " << target;
    }
    out.push_back(got);
  }
  return out;
}

std::vector<Reached> of(const std::vector<Reached>& all, int number) {
  std::vector<Reached> out;
  for (const Reached& r : all)
    if (r.number == number) out.push_back(r);
  return out;
}
std::vector<std::string> keysOf(const std::vector<Reached>& all, int number) {
  std::vector<std::string> out;
  for (const Reached& r : of(all, number)) out.push_back(r.keys);
  return out;
}
std::vector<std::string> valuesOf(const std::vector<Reached>& all, int number) {
  std::vector<std::string> out;
  for (const Reached& r : of(all, number)) out.push_back(r.value);
  return out;
}

// The index sets of statements 1-8 recorded since the log was cleared: "number pass value".
std::vector<std::string> indexSets() {
  std::vector<std::string> out;
  for (const tekmo::Event* e : tekmo::recorder().of(EventKind::InitialiseInternalIndexSet))
    if (e->hasContext)
      out.push_back(std::to_string(e->stmt) + " pass " + std::to_string(e->number) + " " + e->detail);
  return out;
}

std::string text(const QZ_STRINGSET& set) { return set.fv().Describe(); }

class FRGlobalAssignmentsTest : public polymer::PolymerTest {
 protected:
  // A structure over the components, with the user's counts, then values for the elements they
  // make; the last call is recorded alone.
  void run(QZ_FRGLOBAL2& s, const std::vector<std::pair<QZ_VarParamProp*, const char*>>& counts,
           const std::function<void(QZ_FRGLOBAL2&)>& values) {
    for (const auto& [count, value] : counts) setText(*count, value);
    s.SetDims();
    s.ExecuteAssignments(1, 0);
    s.SetDims();
    if (values) values(s);
    s.ExecuteAssignments(1, 0);
    s.SetDims();
    tekmo::recorder().clear();
    s.ExecuteAssignments(1, 0);
  }
};

TEST(FRGlobalStatementRows, EveryRowIsDeclaredInOrder) {
  const auto rows = statementRows();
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
    for (int i = 1; i <= 3; ++i) setText(*x.MONOMER.FindElement(i), ("M" + std::to_string(i)).c_str());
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
