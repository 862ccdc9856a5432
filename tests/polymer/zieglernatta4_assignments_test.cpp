// The Ziegler-Natta kinetics' statements 1-106, held against their rows (copied as test data), on
// the element ZN(1) of a reactor whose structure ZN1 the case fills, and on a new object of its own.
// The cases: one call in order and a repeated call, the sites from the option, the catalyst
// selection and its scales, the segments left over, and a user's site capacity.
#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "declarations/assignments/program.h"
#include "tests/polymer/frmech2_fixture.h"
#include "tests/polymer/polymer_fixture.h"
#include "tests/polymer/sites_applied.h"
#include "tests/polymer/structure_rows.h"
#include "tests/support/statement_rows.h"

namespace {

using Names = std::vector<std::string>;
using testsupport::setText;

const std::map<int, testsupport::StatementRow>& statementRows() {
  static const auto rows = testsupport::statementRows("zieglernatta4_statements.tsv");
  return rows;
}

// One case: the structure's catalysts, monomers and their segments, the terminal double bond, and
// the component list's options.
struct Case {
  Names catalysts = {"CAT"}, monomers = {"A", "B"};
  std::vector<std::pair<std::string, std::string>> segmon = {{"A", "S1"}, {"B", "S2"}};
  std::string tdb;
  Names segments = {"S1", "S2"}, sites = {"2"},
        polyAtt = {"SZMOM", "SSFLOW", "ASSMOM", "LSEFLOW", "LSSFLOW", "SSMOM"},
        cataAtt = {"CIONFLOW", "CPSFLOW", "CDSFLOW", "CVSFLOW"};
  std::vector<std::pair<std::string, std::string>> reactions, globals;
};

tekmo::Settings settingsOf(const Case& c) {
  tekmo::Settings s;
  s.components = Names{"CAT", "A", "B", "C", "POL"};
  s.componentOptions = {{"POLYMER", {"POL"}}, {"CATALYST", c.catalysts}, {"SEGMENTS", c.segments},
                        {"SITES", c.sites},   {"POLY-ATT", c.polyAtt},   {"CATA-ATT", c.cataAtt}};
  s.values = {{"POLYMER_IN_PRODUCT", "Yes"},
              {"VALIDPHASES", "Liquid-Only"},
              {"POLMETHOD", "Equation"},
              {"POLKINETICS", "Zeigler Natta"},
              {"OPENZN", "ZN1"}};
  for (const auto& [name, text] : c.globals) s.globals.push_back({name, text});
  tekmo::Settings::GlobalStructure zn{"ZN1", "ZNGLOBAL", {}};
  zn.values.push_back({"NCAT", std::to_string(c.catalysts.size())});
  for (size_t i = 0; i < c.catalysts.size(); ++i)
    zn.values.push_back({"CATALYST(" + std::to_string(i + 1) + ")", c.catalysts[i]});
  zn.values.push_back({"NMON", std::to_string(c.monomers.size())});
  for (size_t i = 0; i < c.monomers.size(); ++i)
    zn.values.push_back({"MONOMER(" + std::to_string(i + 1) + ")", c.monomers[i]});
  for (const auto& [m, segment] : c.segmon) zn.values.push_back({"SEGMON(\"" + m + "\")", segment});
  if (!c.tdb.empty()) zn.values.push_back({"TDB", c.tdb});
  for (const auto& [type, option] : c.reactions) zn.values.push_back({"REACTION(\"" + type + "\")", option});
  s.globalStructures = {zn};
  s.connections = {{"IN_F", "F1"}, {"OUT_P", "P1"}};
  return s;
}

class ZieglerNattaAssignmentsTest : public polymer::PolymerTest {
 protected:
  void TearDown() override {
    session.reset();
    polymer::PolymerTest::TearDown();
  }

  // Runs the case as tekmo does, without a problem unless told otherwise, then one more call of
  // ZN(1)'s assignments, recorded alone.
  void run(const Case& c, bool clean = true) {
    session = std::make_unique<tekmo::Session>(frmech2::library());
    std::string why;
    ASSERT_TRUE(session->create("VORTA3", &why)) << why;
    ASSERT_TRUE(polymer::applyWithSites(*session, settingsOf(c), &why)) << why;
    report = session->run();
    // The cases select reaction types for what their assignments make, not as complete systems: the
    // lines of a run's structure are the polymer matrix's to hold, and so are the reports of kinetics
    // with no reaction type switched on or without propagation.
    if (clean) {
      const bool noType =
          report.problems.size() == 1 &&
          (report.problems.front().find("no reaction type of REACTION is switched on") != std::string::npos ||
           report.problems.front().find("the reaction type \"PROPAGATION\" is not selected") != std::string::npos);
      EXPECT_TRUE(report.problems.empty() || report.structure.checked || noType)
          << ::testing::PrintToString(report.problems);
    }
    model = nullptr;
    for (const tekmo::ModelReport& m : report.models)
      if (m.path == "ZN(1)") model = dynamic_cast<QZ_ZIEGLERNATTA4*>(m.model);
    ASSERT_NE(model, nullptr);
    for (const tekmo::Event& e : tekmo::recorder().events())
      if (e.context == static_cast<const QZ_Containable*>(model) && e.hasContext) a = static_cast<int>(e.a);
    again();
  }
  // One more call with the a the tree gave, recorded alone: its lines.
  Names again() {
    tekmo::recorder().clear();
    tekmo::Recorder::Scope scope("ExecuteAssignments", model);
    model->ExecuteAssignments(a, 0);
    return got = testsupport::recordedBy(*model);
  }

  // The lines rows first to last give for the case: each row once per tuple of its loops' elements
  // (the structure's catalysts and monomers, the sites 1..sites), with the value given by number where
  // the row's is the case's; a scale's row only when given.
  static Names lines(const Case& c, int sites, const std::map<int, std::string>& given, int first, int last) {
    Names sitesOf;
    for (int s = 1; s <= sites; ++s) sitesOf.push_back(std::to_string(s));
    const auto quoted = [](const Names& names) {
      Names out;
      for (const std::string& n : names) out.push_back("\"" + n + "\"");
      return out;
    };
    const std::map<std::string, Names> loops = {{"every m of ZN.MONSET", quoted(c.monomers)},
                                                {"every c of ZN.CATSET", quoted(c.catalysts)},
                                                {"every s of SITES", sitesOf}};
    Names entries;
    for (int n = first; n <= last; ++n) {
      const testsupport::StatementRow& row = statementRows().at(n);
      const auto value = given.find(n);
      const std::string tail = value == given.end() ? "" : " = " + value->second;
      if (row.condition[0] == '"') {
        if (value != given.end()) entries.push_back(std::to_string(n) + tail);
        continue;
      }
      std::vector<std::string> tuples = {std::to_string(n)};
      if (row.condition != "always" && row.condition != "both passes") {
        for (size_t at = 0; at < row.condition.size();) {
          const size_t end = std::min(row.condition.find("; ", at), row.condition.size());
          std::vector<std::string> longer;
          for (const std::string& t : tuples)
            for (const std::string& e : loops.at(row.condition.substr(at, end - at)))
              longer.push_back(t + " " + e);
          tuples = longer;
          at = end + 2;
        }
      }
      for (const std::string& t : tuples) entries.push_back(t + tail);
    }
    return entries;
  }
  // The lines of one call: the globals, the index sets, the statements between, the index sets again.
  static Names call(const Case& c, int sites, std::map<int, std::string> given, const std::string& pass0,
                    const std::string& pass1) {
    Names entries = lines(c, sites, given, 1, 23);
    given[24] = pass0;
    for (const std::string& e : lines(c, sites, given, 24, 106)) entries.push_back(e);
    given[24] = pass1;
    for (const std::string& e : lines(c, sites, given, 24, 52)) entries.push_back(e);
    return testsupport::reachedLines(statementRows(), entries);
  }

  std::unique_ptr<tekmo::Session> session;
  tekmo::RunReport report;
  QZ_ZIEGLERNATTA4* model = nullptr;
  int a = 1;
  Names got;
};

TEST(ZieglerNattaStatementRows, EveryRowIsDeclaredInOrder) {
  std::vector<int> listed;
  for (const auto& [n, row] : statementRows()) listed.push_back(n);
  ASSERT_EQ(listed.size(), 106u);
  EXPECT_EQ(QZ_ZIEGLERNATTA4::AssignmentStatements().numbers(), listed);
}

// One call: 1-23, the index sets with pass 0, 53-106, the index sets with pass 1. Only the selected
// attributes' scales are assigned, and nothing else is looked for; the fractions are integers, the
// temperature bounds the globals' in K. The next call repeats every event.
TEST_F(ZieglerNattaAssignmentsTest, OneCallInOrderAndARepeatedCall) {
  const Case c;
  run(c);
  const std::string selected =
      "set {\"SZMOM\", \"SSFLOW\", \"ASSMOM\", \"LSEFLOW\", \"LSSFLOW\", \"SSMOM\", \"CIONFLOW\", "
      "\"CPSFLOW\", \"CDSFLOW\", \"CVSFLOW\"}";
  EXPECT_EQ(got, call(c, 2,
                      {{53, "integer 2"},
                       {54, "set {1, 2}"},
                       {55, "set {\"POL\"}"},
                       {56, "set {\"S1\", \"S2\"}"},
                       {57, "set {\"SZMOM\", \"SSFLOW\", \"ASSMOM\", \"LSEFLOW\", \"LSSFLOW\", \"SSMOM\"}"},
                       {58, "set {\"CIONFLOW\", \"CPSFLOW\", \"CDSFLOW\", \"CVSFLOW\"}"},
                       {59, "set {}"},
                       {60, "set {\"SZMOM\", \"ASSMOM\", \"SSMOM\"}"},
                       {61, "set {\"SSFLOW\", \"LSEFLOW\", \"LSSFLOW\"}"},
                       {62, "set {\"CPSFLOW\", \"CDSFLOW\"}"},
                       {63, "set {\"CIONFLOW\", \"CVSFLOW\"}"},
                       {64, "real 0.001"},
                       {65, "real 0.001"},
                       {66, "real 1"},
                       {70, "real 1e-06"},
                       {71, "real 1e-06"},
                       {74, "real 1e-06"},
                       {75, "real 1e-06"},
                       {76, "real 1e-06"},
                       {79, "real 10000"},
                       {80, "real 19.99999999999997"},
                       {103, "real 1"}},
                      selected, selected));
  EXPECT_EQ(model->TK.UPPER.Real(), 10000.0);
  EXPECT_EQ(model->TK.LOWER.Real(), 273.15 + -253.15);
  EXPECT_EQ(model->FRACCIS.FindElement("CAT", 2)->fv().Describe(), "0");
  const Names first = got;
  EXPECT_EQ(again(), first);
}

// A new object, ZN naming nothing: pass 0 builds the attribute index set from the selections as they
// stood (empty), pass 1 from the options just read; each code's set holds its code.
TEST_F(ZieglerNattaAssignmentsTest, ANewObjectBuildsItsIndexSetsFromTheSelectionsAsTheyStand) {
  polymer::Object<QZ_ZIEGLERNATTA4> m;
  m->ComponentList.Options()("POLY-ATT").Set(QZ_StrSetValue("SZMOM\""));
  m->ComponentList.Options()("CATA-ATT").Set(QZ_StrSetValue("CPSFLOW\""));
  m->SetDims();
  tekmo::recorder().clear();
  EXPECT_EQ(m->ExecuteAssignments(7, 3), 0);
  EXPECT_EQ(m->BaseA(), 6);
  EXPECT_EQ(m->BaseB(), 3);
  const Names sets = polymer::indexSets();
  ASSERT_EQ(sets.size(), 58u);
  EXPECT_EQ(sets[0], "24 pass 0 {}");
  EXPECT_EQ(sets[1], "25 pass 0 {\"SSA\"}");
  EXPECT_EQ(sets[29], "24 pass 1 {\"SZMOM\", \"CPSFLOW\"}");
  EXPECT_EQ(sets[57], "52 pass 1 {\"ACC\"}");
}

// NSITES from the option "SITES", SITES {1..NSITES}; without sites no statement over them assigns,
// while those over the catalysts alone do. The code's index set ignores the structure's selection.
TEST_F(ZieglerNattaAssignmentsTest, SitesFromTheOption) {
  struct Row {
    const char* sites;
    const char* actSpon;
    int nsites;
  };
  for (const Row& r : {Row{"3", "No", 3}, Row{"0", "Hide", 0}, Row{"1", "Yes", 1}}) {
    SCOPED_TRACE(r.sites);
    Case c;
    c.sites = {r.sites};
    c.reactions = {{"ACT-SPON", r.actSpon}};
    // Without sites the reactor's own equations miss scales; the kinetics' statements miss nothing.
    run(c, r.nsites > 0);
    EXPECT_EQ(model->NSITES.Integer(), r.nsites);
    std::map<int, size_t> count;
    for (const std::string& line : got) ++count[std::stoi(line)];
    EXPECT_EQ(count[90], static_cast<size_t>(r.nsites));
    EXPECT_EQ(count[81], static_cast<size_t>(2 * r.nsites));
    EXPECT_EQ(count[105], static_cast<size_t>(r.nsites));
    EXPECT_EQ(count[85], 1u);
    EXPECT_EQ(count[100], 1u);
    EXPECT_EQ(std::count(got.begin(), got.end(), "25 QZ_K_SSA_SET1 = set {\"SSA\"}"), 2);
  }
  EXPECT_EQ(model->SITES.fv().Describe(), "{1}");
}

// SEGLIST: the option's segments less the terminal double bond, the monomers' segments (each once)
// and the empty name; a mapping changed between calls counts alone; a monomer without a mapping
// element adds nothing, and the missing element is recorded.
TEST_F(ZieglerNattaAssignmentsTest, SegmentsLeftOver) {
  Case c;
  c.segments = {"S1", "S2", "S3"};
  c.segmon = {{"A", "S1"}, {"B", "S2"}};
  c.tdb = "S3";
  c.reactions = {{"PROPAGATION", "Yes"}};
  // Its reaction is off: the segment's rates have no equation, which the kinetics reports.
  run(c, false);
  EXPECT_EQ(report.problems.size(), 1u) << ::testing::PrintToString(report.problems);
  EXPECT_EQ(model->SEGLIST.fv().Describe(), "{}");
  // Two monomers on one segment, which a user's settings may not give (each states the segment's
  // rates), handed to the assignments as the host may.
  setText(*model->ZN.Structure()->SEGMON.FindElement("B"), "S1");
  again();
  EXPECT_EQ(model->SEGLIST.fv().Describe(), "{\"S2\"}");
  // A case file holds no empty name: the option gets one as the host may hand it.
  model->ComponentList.Options()("SEGMENTS").Set(QZ_StrSetValue("S1\"\"S2\"S3\""));
  again();
  EXPECT_EQ(model->SEGMENTS.fv().Describe(), "{\"S1\", \"\", \"S2\", \"S3\"}");
  EXPECT_EQ(model->SEGLIST.fv().Describe(), "{\"S2\"}");
  EXPECT_EQ(model->CollectMonomerSegments()->Describe(), "{\"S1\"}");

  QZ_ZNGLOBAL* zn = model->ZN.Structure();
  ASSERT_NE(zn, nullptr);
  setText(*zn->SEGMON.FindElement("A"), "S2");
  setText(*zn->SEGMON.FindElement("B"), "S2");
  again();
  EXPECT_EQ(model->SEGLIST.fv().Describe(), "{\"S1\"}");

  // The mapping dimensioned over another set than the monomers, as before the structure's SetDims.
  zn->SEGMON.SetDim(zn->AGSET);
  tekmo::recorder().clear();
  EXPECT_EQ(model->CollectMonomerSegments()->Describe(), "{}");
  const Names missing = problems();
  ASSERT_EQ(missing.size(), 2u);
  EXPECT_NE(missing[1].find("no element at SEGMON(\"B\")"), std::string::npos) << missing[1];
}

// A user's capacity of the flowsheet stands over the model's 1.0 and reaches MAX_SITES.
TEST_F(ZieglerNattaAssignmentsTest, AUsersSiteCapacityReachesTheModel) {
  Case c;
  c.globals = {{"GLOBALMAX_SITES", "0.25"}};
  run(c);
  EXPECT_EQ(model->MAX_SITES.Real(), 0.25);
  EXPECT_NE(std::find(got.begin(), got.end(), "103 MAX_SITES = real 0.25"), got.end());
}

}  // namespace
