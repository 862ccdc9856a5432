// The mechanism's statements 1-82, held against their rows (copied as test data): each row a case
// reaches gives, for every element of its loops, the target, facet and value it must record.
#include <algorithm>
#include <map>
#include <sstream>

#include "declarations/assignments/program.h"
#include "host/paths.h"
#include "host/recorder.h"
#include "host/text.h"
#include "tests/polymer/frmech2_fixture.h"
#include "tests/support/statement_rows.h"

namespace {

using frmech2::Case;
using frmech2::Names;
using tekmo::EventKind;

// The rows as the table has them, in statement order; a row's condition names its loops.
std::map<int, testsupport::StatementRow> rows() {
  return testsupport::statementRows("frmech2_statements.tsv");
}

// One line per assignment the mechanism's statements made since the recorder was cleared:
// "n target[.facet] = kind value".
Names assigned(const QZ_FRMECH2& mechanism) {
  Names out;
  for (const tekmo::Event* e : tekmo::recorder().of(EventKind::Assign))
    if (e->hasContext)
      out.push_back(std::to_string(e->stmt) + " " +
                    tekmo::pathOf(*static_cast<const QZ_VarParamProp*>(e->object), &mechanism) +
                    (e->facet.empty() ? "" : "." + e->facet) + " = " + e->valueKind + " " + e->detail);
  return out;
}

Names split(const std::string& list) {
  Names out;
  std::istringstream in(list);
  for (std::string item; std::getline(in, item, ',');)
    out.push_back(item.substr(item.find_first_not_of(' ')));
  return out;
}

// The lines the rows give for a case: each reached row once per tuple of its loops' elements, in
// order; a computed value is the case's, by statement number.
Names expected(const Case& c, const std::map<int, std::string>& computed) {
  const std::map<std::string, const char*> codeSets = {
      {"IDSET", "INIT-DEC"},   {"SISET", "INIT-SP"},     {"CISET", "CHAIN-INI"},  {"CPSET", "PROPAGATION"},
      {"CTMSET", "CHAT-MON"},  {"CTASET", "CHAT-AGENT"}, {"CXSET", "INHIBITION"}, {"TCSET", "TERM-COMB"},
      {"TDSET", "TERM-DIS"},   {"IDCSET", "INIT-CAT"},   {"CTPSET", "CHAT-POL"},  {"CTSSET", "CHAT-SOL"},
      {"BSSET", "B-SCISSION"}, {"SCBSET", "SC-BRANCH"}};
  const std::map<std::string, Names> roles = {
      {"MONSET", c.monomers},   {"INISET", c.initiators}, {"CINISET", c.coinitiators},    {"AGSET", c.agents},
      {"INHSET", c.inhibitors}, {"SOLSET", c.solvents},   {"MONSISET", c.specialMonomers}};
  auto elements = [&](const std::string& set) -> Names {
    if (auto role = roles.find(set); role != roles.end()) return role->second;
    auto type = c.reactions.find(codeSets.at(set));
    if (type == c.reactions.end() || tekmo::equalFolded(type->second, "No")) return {};
    return {set.substr(0, set.size() - 3)};
  };
  Names out;
  for (const auto& [number, row] : rows()) {
    const bool given = row.value.rfind("computed", 0) == 0;
    const std::string head = std::to_string(row.number) + " ";
    const std::string tail = (row.facet == "-" ? "" : "." + row.facet) + " = " +
                             (given && computed.count(row.number) ? computed.at(row.number) : row.value);
    if (row.condition == "always") {
      out.push_back(head + row.target + tail);
    } else if (const size_t in = row.condition.find(" in POLYATTSEL"); in != std::string::npos) {
      for (const auto& a : c.polyAtt)
        if (tekmo::equalFolded("\"" + a + "\"", row.condition.substr(0, in)))
          out.push_back(head + row.target + tail);
    } else {
      std::vector<Names> tuples = {{}};
      for (const std::string& set : split(row.condition)) {
        std::vector<Names> longer;
        for (const Names& t : tuples)
          for (const std::string& e : elements(set)) {
            longer.push_back(t);
            longer.back().push_back("\"" + e + "\"");
          }
        tuples = longer;
      }
      for (const Names& t : tuples) {
        std::string keys;
        for (const auto& k : t) keys += (keys.empty() ? "" : ", ") + k;
        out.push_back(head + row.target + "(" + keys + ")" + tail);
      }
    }
  }
  return out;
}

class MechanismAssignmentsTest : public frmech2::MechanismTest {};

TEST(MechanismStatementRows, EveryRowIsDeclaredInOrder) {
  std::vector<int> listed;
  for (const auto& [number, row] : rows()) listed.push_back(number);
  ASSERT_EQ(listed.size(), 82u);
  EXPECT_EQ(QZ_FRMECH2::AssignmentStatements().numbers(), listed);
}

// The selection's own order, split by the two classes; a user's scale reaches its attribute's
// element, and only selected attributes have one.
TEST_F(MechanismAssignmentsTest, SplitsTheSelectionAndScalesEachSelectedAttribute) {
  Case c;
  c.polyAtt = {"ZMOM", "LEFLOW", "FRAGFLOW"};
  c.segmentPrefix = "S";
  c.globals = {{"ZMOM_SCALE", "0.01"}};
  c.reactions = {{"INIT-DEC", "Yes"}, {"PROPAGATION", "Hide"}, {"TERM-COMB", "No"}, {"CHAT-SOL", "Yes"}};
  c.components = {"INI", "M1", "M2", "SOL", "POL"};
  c.solvents = {"SOL"};
  run(c);
  tekmo::recorder().clear();
  mechanism->ExecuteAssignments(1, 0);
  EXPECT_EQ(assigned(*mechanism), expected(c, {{13, "set {\"POL\"}"},
                                               {14, "set {\"SM1\", \"SM2\"}"},
                                               {15, "set {\"ZMOM\", \"LEFLOW\", \"FRAGFLOW\"}"},
                                               {16, "set {\"ZMOM\", \"FRAGFLOW\"}"},
                                               {17, "set {\"LEFLOW\"}"},
                                               {18, "real 0.01"},
                                               {25, "real 1e-06"}}));
}

// Each scale's default reaches its element; no monomer leaves every statement over them without a
// target, while what has no monomer index is assigned; K_IDC keeps its defaults.
TEST_F(MechanismAssignmentsTest, DefaultScalesAndNoMonomer) {
  Case c;
  c.components = {"INI", "CO", "M1", "CAT", "POL"};
  c.polyAtt = {"ZMOM", "SFLOW", "SMOM", "TMOM", "LCB", "SCB", "LSFLOW", "LEFLOW", "LSMOM"};
  c.monomers = {};
  c.coinitiators = {"CO"};
  c.catalysts = {"CAT"};
  c.specialMonomers = {"M1"};
  c.reactions = {{"INIT-DEC", "Yes"}, {"INIT-SP", "Yes"}, {"INIT-CAT", "Yes"}, {"PROPAGATION", "Yes"}};
  run(c);
  tekmo::recorder().clear();
  mechanism->ExecuteAssignments(1, 0);
  const Names got = assigned(*mechanism);
  EXPECT_EQ(got, expected(c, {{13, "set {\"POL\"}"},
                              {14, "set {}"},
                              {15,
                               "set {\"ZMOM\", \"SFLOW\", \"SMOM\", \"TMOM\", \"LCB\", \"SCB\", "
                               "\"LSFLOW\", \"LEFLOW\", \"LSMOM\"}"},
                              {16, "set {\"ZMOM\", \"SMOM\", \"TMOM\", \"LCB\", \"SCB\", \"LSMOM\"}"},
                              {17, "set {\"SFLOW\", \"LSFLOW\", \"LEFLOW\"}"},
                              {18, "real 0.001"},
                              {19, "real 0.001"},
                              {20, "real 1"},
                              {21, "real 1000"},
                              {22, "real 0.001"},
                              {23, "real 0.001"},
                              {24, "real 1e-06"},
                              {25, "real 1e-06"},
                              {26, "real 0.001"}}));
  for (const std::string& line : got) {
    const int n = std::stoi(line);
    EXPECT_FALSE(n == 31 || (n >= 35 && n <= 62) || n == 73 || n == 74) << line;
    EXPECT_EQ(line.find("K_IDC"), std::string::npos) << line;
  }
  for (const char* reached : {"32 K_ID(\"ID\", \"INI\") = integer 10",
                              "33 K_SI(\"SI\", \"M1\", \"CO\") = real 1e-06", "81 ^FR(1).BETA = real 1e-04"})
    EXPECT_NE(std::find(got.begin(), got.end(), reached), got.end()) << reached;
}

}  // namespace
