// The reactor's assignments: the frame around the statements, the flowsheet globals' defaults and
// the internal index sets that decide which submodel elements exist.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "declarations/assignments/program.h"
#include "models/polymer/free_radical/frglobal2.h"
#include "models/polymer/ziegler_natta/znglobal.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "tests/reactor/reactor_fixture.h"
#include "tests/support/tekmo_process.h"

namespace {

using reactor::Reactor;
using reactor::ReactorTest;
using reactor::setText;
using tekmo::EventKind;

using AssignmentsTest = ReactorTest;

// The reactor's own statements (Assign and index-set events of its ExecuteAssignments) in order.
std::vector<const tekmo::Event*> statements() {
  // The result points into the recorder and owns nothing, so it must be used before the recorder
  // is cleared or records more.
  std::vector<const tekmo::Event*> out;
  for (const tekmo::Event& e : tekmo::recorder().events())
    if (e.kind == EventKind::Assign || e.kind == EventKind::InitialiseInternalIndexSet) out.push_back(&e);
  return out;
}

// Builds the expected sequence as text, turns the recorded events into the same form and compares
// the two whole, so a missing, repeated or misplaced statement shows up in one check.
TEST_F(AssignmentsTest, TheFrameRunsEveryStatementInOrderAndReturnsTheBasesResult) {
  Reactor r;
  r->SetDims();
  // A negative value no statement would produce by counting, so getting it back shows that the
  // base's result is passed on unchanged.
  tekmo::baseResults().assignments = -5;
  // Cleared after SetDims, so that only events of the call below are compared.
  tekmo::recorder().clear();
  EXPECT_EQ(r->ExecuteAssignments(7, 3), -5);
  EXPECT_EQ(r->BaseAssignmentCalls(), 1);
  // The base receives the first argument less one, 7 - 1 = 6, and the second as it is.
  EXPECT_EQ(r->BaseA(), 6);
  EXPECT_EQ(r->BaseB(), 3);

  // 1-155, then the index sets 156-174 with pass 0 and again with pass 1, the option block between.
  std::vector<std::string> expected, recorded;
  // The expected list has 194 entries: 155 single statements, 19 index sets in pass 0, one entry
  // for the option block and the same 19 sets in pass 1.
  for (int n = 1; n <= 155; ++n) expected.push_back(std::to_string(n));
  for (int pass = 0; pass < 2; ++pass) {
    for (int n = 156; n <= 174; ++n) expected.push_back(std::to_string(n) + " pass " + std::to_string(pass));
    if (pass == 0) expected.push_back("option block");
  }
  for (const tekmo::Event* e : statements()) {
    // The recorded context carries the caller's own arguments, 7 and 3, and not the reduced 6 that
    // goes to the base.
    EXPECT_TRUE(e->hasContext && e->b == 3 && e->a == 7) << e->stmt;
    // Numbers above 174 belong to the option block. A run of them, such as 214 followed by 222,
    // collapses into one entry, so this test does not depend on which options apply. One appearing
    // again after pass 1 would add a second entry and fail the comparison.
    if (e->stmt > 174) {
      if (recorded.back() != "option block") recorded.push_back("option block");
      continue;
    }
    // For an index set the event's number is the pass, so statement 157 becomes "157 pass 0" and
    // later "157 pass 1". An assignment is recorded by its bare number.
    recorded.push_back(std::to_string(e->stmt) + (e->kind == EventKind::InitialiseInternalIndexSet
                                                      ? " pass " + std::to_string(e->number)
                                                      : std::string()));
  }
  EXPECT_EQ(recorded, expected);
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

// Looks at the declared program itself, without making a reactor, so it also covers statements
// that a given set of options would not run.
TEST_F(AssignmentsTest, EveryStatementNumberIsDeclaredOnceInRisingOrder) {
  const std::vector<int>& numbers = vorta3::reactor::assignmentProgram().numbers();
  // Fatal, because the next loop reads the first 174 entries by index.
  ASSERT_GE(numbers.size(), 174u);
  // The first 174 numbers have no gaps: entry 0 is statement 1 and entry 173 is statement 174.
  for (size_t k = 0; k < 174; ++k) EXPECT_EQ(numbers[k], static_cast<int>(k) + 1);
  // Strictly rising, which rules out duplicates as well as disorder. Gaps are allowed after 174.
  for (size_t k = 1; k < numbers.size(); ++k) EXPECT_LT(numbers[k - 1], numbers[k]);
  EXPECT_LE(numbers.back(), 703);
}

// One row of the globals' table: statement, global, facet, kind, value.
struct GlobalRow {
  // All cells stay text except the number, since the kind decides how the value is compared. A
  // facet of "-" stands for the global itself.
  int number = 0;
  std::string global, facet, kind, value;
};

// Reads the table in file order, which matters because the test pairs row k with the k-th recorded
// statement.
std::vector<GlobalRow> globalRows() {
  // The directory is fixed when the tests are built. If the file cannot be opened the result is
  // empty, which the check for 155 rows turns into a failure.
  std::ifstream in(std::string(VORTA3_TEST_DATA) + "/reactor_global_defaults.tsv");
  std::vector<GlobalRow> rows;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream cells(line);
    GlobalRow row;
    std::string number;
    std::getline(cells, number, '\t');
    // Throws when the first cell is not a number, so a malformed row fails the test instead of
    // being skipped.
    row.number = std::stoi(number);
    std::getline(cells, row.global, '\t');
    std::getline(cells, row.facet, '\t');
    std::getline(cells, row.kind, '\t');
    // Read to the end of the line and not to the next tab, so the value is taken whole.
    std::getline(cells, row.value);
    rows.push_back(row);
  }
  return rows;
}

TEST_F(AssignmentsTest, TheGlobalsGetTheirDefaults) {
  const std::vector<GlobalRow> rows = globalRows();
  ASSERT_EQ(rows.size(), 155u);
  Reactor r;
  tekmo::recorder().clear();
  r->ExecuteAssignments(1, 0);
  const auto events = statements();
  // More events than rows are expected, because the index sets and the option block follow the 155
  // defaults. The check keeps the indexing below in range.
  ASSERT_GE(events.size(), rows.size());
  for (size_t k = 0; k < rows.size(); ++k) {
    const GlobalRow& row = rows[k];
    const tekmo::Event& e = *events[k];
    SCOPED_TRACE(row.number);
    EXPECT_EQ(e.stmt, row.number);
    EXPECT_EQ(e.name, row.global);
    // The event leaves its facet empty when the global itself is assigned, which the table writes
    // as "-".
    EXPECT_EQ(e.facet, row.facet == "-" ? "" : row.facet);
    EXPECT_EQ(e.valueKind, row.kind);
    // Reals are compared as numbers, because the same value can be written as 1e-05 or 0.00001.
    // The other kinds are compared as text.
    if (row.kind == "real") {
      EXPECT_EQ(std::stod(e.detail), std::stod(row.value));
    } else if (row.kind == "specification") {
      // A specification is recorded with a prefix: the value 4 for the SPEC facet of TAMB becomes
      // "spec 4".
      EXPECT_EQ(e.detail, "spec " + row.value);
    } else {
      EXPECT_EQ(e.detail, row.value);
    }
    // No global has a user's value in this test, so none of the defaults may be turned away.
    EXPECT_EQ(e.outcome, "accepted");
  }
  // What the globals hold afterwards, as later statements and the submodels read them.
  auto global = [](const char* name) {
    return dynamic_cast<QZ_VarParamProp*>(tekmo::flowsheet().FindGlobal(name));
  };
  EXPECT_EQ(global("PI")->Real(), 3.141593);
  EXPECT_EQ(global("T_MAX")->Real(), 9726.85);
  EXPECT_EQ(global("T_MIN")->Real(), -253.15);
  EXPECT_EQ(global("LARGE")->Real(), 1e30);
  // The stored type is checked as well as the number, since a real 100 would be a different kind
  // of value.
  EXPECT_EQ(global("NPTSMWD")->fv().ValueType(), vt::Integer);
  EXPECT_EQ(global("NPTSMWD")->Integer(), 100);
  EXPECT_EQ(global("TAMB")->Real(), 10.0);
  EXPECT_EQ(dynamic_cast<QZ_Variable*>(global("TAMB"))->SPEC.Integer(), 4);
  EXPECT_EQ(global("ULTANALCOMPS")->fv().SetSize(), 0);
  EXPECT_EQ(global("STRAVAIL")->fv().Describe(), R"({"Liquid", "Solid", "Vapor"})");
}

// The user's value is in place before the reactor exists, and the statement for PI still runs but
// must not replace it.
TEST_F(AssignmentsTest, AGlobalTheUserSetKeepsTheUsersValue) {
  std::string why;
  ASSERT_TRUE(tekmo::flowsheet().SetGlobalText("PI", "3.14", &why)) << why;
  Reactor r;
  r->ExecuteAssignments(1, 0);
  EXPECT_EQ(dynamic_cast<QZ_VarParamProp*>(tekmo::flowsheet().FindGlobal("PI"))->Real(), 3.14);
  // EPS was left alone and has its default, which shows that the statements did run and that PI
  // was kept for its own sake.
  EXPECT_EQ(dynamic_cast<QZ_VarParamProp*>(tekmo::flowsheet().FindGlobal("EPS"))->Real(), 1e-05);
}

// ---- index sets -------------------------------------------------------------------------------------

// The reactor's internal index sets by name.
QZ_Set& indexSet(QZ_VORTA3& r, const std::string& name) {
  // Nineteen sets, as many as there are index-set statements from 156 to 174. A set added to the
  // reactor has to be added here before a test can look it up.
  QZ_Set* sets[] = {&r.QZ_RATEU_SET1,   &r.QZ_PVAP_SET1,         &r.QZ_PLIQ_SET1,      &r.QZ_PELIQ_SET1,
                    &r.QZ_PLIQW_SET1,   &r.QZ_PFLASH2_SET1,      &r.QZ_PEFLASH2_SET1,  &r.QZ_PFLASH2W_SET1,
                    &r.QZ_PFLASH3_SET1, &r.QZ_PLIQL2_SET1,       &r.QZ_USR_SET2,       &r.QZ_FIRELOADS_SET1,
                    &r.QZ_IRXNCFG_SET1, &r.QZ_IRXNCFGMODEL_SET1, &r.QZ_IRXNMODEL_SET1, &r.QZ_PFL2_SET1,
                    &r.QZ_RARRAY_SET1,  &r.QZ_ZN_SET1,           &r.QZ_FR_SET1};
  for (QZ_Set* s : sets)
    if (s->PropertyName() == name) return *s;
  // A reference cannot stand for "not found", so a misspelt name ends the test with that name in
  // the message.
  throw std::invalid_argument(name);
}

// The index sets the call filled with something, each with its content in both passes.
std::vector<std::string> filled() {
  // Only events of pass 1 are taken, so a set that is evaluated twice is listed once, with its
  // final content. A set described as "{}" is left out, and a filled one reads "QZ_PVAP_SET1 =
  // {1}".
  std::vector<std::string> out;
  for (const tekmo::Event* e : tekmo::recorder().of(EventKind::InitialiseInternalIndexSet))
    if (e->detail != "{}" && e->number == 1) out.push_back(e->name + " = " + e->detail);
  return out;
}

// The defaults describe a plain vapour-liquid reactor with each option off, which fills
// QZ_PFLASH2_SET1 alone among the sets the tests compare. A case then changes only what it is
// about.
struct Settings {
  const char* phases = "Vapor-Liquid";
  const char* trueComps = "No";
  const char* fire = "false";
  const char* reactionConfigs = "0";
  int vapourOutlets = 0;
  // Null leaves the global untouched, so it keeps whatever default the reactor gives it.
  const char* distribution = nullptr;  // the global DISTRIBUTION as the user set it
  const char* polymer = "No";
  const char* disableReactions = "No";
  const char* kinetics = "Free-Radical";
  const char* method = "Equation";
  // Each flag makes a structure, adds it to the flowsheet and enters its name. When it is off, the
  // reactor names none.
  bool ziegler = false, freeRadical = false;  // OPENZN, OPENFR name a structure
};

// The reactor and the structures are members so that they outlive run and a test can examine the
// arrays afterwards.
class IndexSetsTest : public AssignmentsTest {
 protected:
  // The sets other than RATEU and USR (always {1}) that the call fills, after the reactor was made
  // with these settings and dimensioned.
  std::vector<std::string> run(const Settings& s) {
    // Lets one test call run many times: the previous reactor, its structures and the host's state
    // are gone before the next settings are applied.
    TearDown();
    std::string why;
    // The global is set ahead of the reactor's construction, as a user's value that the default
    // statement must respect.
    if (s.distribution) {
      EXPECT_TRUE(tekmo::flowsheet().SetGlobalText("DISTRIBUTION", s.distribution, &why)) << why;
    }
    reactor = std::make_unique<Reactor>();
    QZ_VORTA3& r = **reactor;
    setText(r.ComponentList, R"(A"B")");
    setText(r.VALIDPHASES, s.phases);
    setText(r.TRUECOMPS, s.trueComps);
    setText(r.DOFIRECALCS, s.fire);
    setText(r.NRXNCFG, s.reactionConfigs);
    setText(r.POLYMER_IN_PRODUCT, s.polymer);
    setText(r.DISABLEREACS, s.disableReactions);
    setText(r.POLKINETICS, s.kinetics);
    setText(r.POLMETHOD, s.method);
    // The ports are named V1, V2 and so on, because each needs a name of its own.
    for (int k = 0; k < s.vapourOutlets; ++k)
      EXPECT_NE(r.OUT_V.CreateConnectionPort(("V" + std::to_string(k + 1)).c_str(), 0), nullptr);
    if (s.ziegler) {
      // The flowsheet is given the bare pointer while the vector keeps the test's reference.
      // OPENZN must then hold the same name the structure was added under.
      structures.emplace_back(held(new QZ_ZNGLOBAL(true, nullptr)));
      EXPECT_TRUE(tekmo::flowsheet().AddStructure("ZN1", structures.back().get(), &why)) << why;
      setText(r.OPENZN, "ZN1");
    }
    if (s.freeRadical) {
      structures.emplace_back(held(new QZ_FRGLOBAL2(true, nullptr)));
      EXPECT_TRUE(tekmo::flowsheet().AddStructure("FR1", structures.back().get(), &why)) << why;
      setText(r.OPENFR, "FR1");
    }
    // The settings come first, then the dimensions that depend on them, then the clearing, so that
    // the recorder holds only what the assignments did.
    r.SetDims();
    tekmo::recorder().clear();
    r.ExecuteAssignments(1, 0);
    // Checked here so that every combination of settings must also run without a reported problem.
    EXPECT_EQ(problems(), std::vector<std::string>{});
    std::vector<std::string> out;
    for (const std::string& f : filled())
      if (f != "QZ_RATEU_SET1 = {1}" && f != "QZ_USR_SET2 = {1}") out.push_back(f);
    return out;
  }
  // The order matters: the reactor goes first because it refers to the structures by name, then
  // the test's references to them, and last the host with its flowsheet.
  void TearDown() override {
    reactor.reset();
    structures.clear();
    testsupport::resetHost();
  }
  // One reference of the test's own.
  static QZ_ModelType* held(QZ_ModelType* m) {
    // Pairs with the Release made by the deleter, so the test's share of the object is taken and
    // given back exactly once.
    m->AddRef();
    return m;
  }

  // Releases instead of deleting, because the flowsheet may still hold the same object.
  struct Release {
    void operator()(QZ_ModelType* m) const { m->Release(); }
  };
  std::unique_ptr<Reactor> reactor;
  std::vector<std::unique_ptr<QZ_ModelType, Release>> structures;
};

TEST_F(IndexSetsTest, EachPhaseCaseMakesItsOwnPropertyElements) {
  // True components change the result in two phase cases only: Liquid-Only moves from PLIQ to
  // PELIQ and Vapor-Liquid from PFLASH2 to PEFLASH2. The lower-case row must behave like the
  // first, as the option's text is compared without regard to case.
  const struct {
    const char* phases;
    const char* withoutTrueComps;
    const char* withTrueComps;
  } cases[] = {
      {"Vapor-Only", "QZ_PVAP_SET1", "QZ_PVAP_SET1"},
      {"vapor-only", "QZ_PVAP_SET1", "QZ_PVAP_SET1"},
      {"Liquid-Only", "QZ_PLIQ_SET1", "QZ_PELIQ_SET1"},
      {"Liquid-FreeWater", "QZ_PLIQW_SET1", "QZ_PLIQW_SET1"},
      {"Vapor-Liquid", "QZ_PFLASH2_SET1", "QZ_PEFLASH2_SET1"},
      {"Vapor-Liquid-FreeWater", "QZ_PFLASH2W_SET1", "QZ_PFLASH2W_SET1"},
      {"Vapor-Liquid-Liquid", "QZ_PFLASH3_SET1", "QZ_PFLASH3_SET1"},
      {"Liquid-Liquid", "QZ_PLIQL2_SET1", "QZ_PLIQL2_SET1"},
  };
  for (const auto& c : cases) {
    for (const char* trueComps : {"No", "yes"}) {
      SCOPED_TRACE(std::string(c.phases) + " " + trueComps);
      Settings s;
      s.phases = c.phases;
      s.trueComps = trueComps;
      // The first letter selects the column, so Liquid-Only with "yes" expects QZ_PELIQ_SET1.
      const std::string set = trueComps[0] == 'N' ? c.withoutTrueComps : c.withTrueComps;
      // The whole list is compared, so this also shows that the sets of the other phase cases and
      // of the optional elements stay empty.
      EXPECT_EQ(run(s), std::vector<std::string>{set + " = {1}"});
      // The element arrays follow their sets: the one element exists, the other arrays have none.
      QZ_VORTA3& r = **reactor;
      EXPECT_EQ(indexSet(r, set).fv().SetSize(), 1);
      EXPECT_EQ(r.PVAP.Find(1) != nullptr, set == "QZ_PVAP_SET1");
    }
  }
  tekmo::recorder().clear();
}

TEST_F(IndexSetsTest, OptionalElementsFollowTheirOptions) {
  // Starts from the defaults, applies the one change and returns the result by value, so the cases
  // share nothing.
  auto with = [](auto change) {
    Settings s;
    change(s);
    return s;
  };
  const struct {
    const char* what;
    Settings settings;
    // In the order of the statements, since the recorded order is compared too.
    std::vector<std::string> filled;
  } cases[] = {
      {"a liquid case with no vapour outlet",
       with([](Settings& s) { s.phases = "Liquid-Only"; }),
       {"QZ_PLIQ_SET1 = {1}"}},
      {"a liquid case with a vapour outlet",
       with([](Settings& s) {
         // Two outlets still give the single element {1}: what counts is that a vapour outlet
         // exists, not how many there are.
         s.phases = "Liquid-Liquid";
         s.vapourOutlets = 2;
       }),
       {"QZ_PLIQL2_SET1 = {1}", "QZ_PFL2_SET1 = {1}"}},
      {"a vapour-liquid case with a vapour outlet",
       with([](Settings& s) { s.vapourOutlets = 1; }),
       {"QZ_PFLASH2_SET1 = {1}"}},
      {"fire loads for vapour-liquid",
       with([](Settings& s) { s.fire = "true"; }),
       {"QZ_PFLASH2_SET1 = {1}", "QZ_FIRELOADS_SET1 = {1}"}},
      {"fire loads for vapour-liquid-liquid",
       with([](Settings& s) {
         s.fire = "true";
         // Lower case again, so the fire-load condition must ignore case just as the choice of the
         // phase case does.
         s.phases = "vapor-liquid-liquid";
       }),
       {"QZ_PFLASH3_SET1 = {1}", "QZ_FIRELOADS_SET1 = {1}"}},
      {"no fire loads for vapour-liquid-free-water",
       with([](Settings& s) {
         s.fire = "true";
         s.phases = "Vapor-Liquid-FreeWater";
       }),
       {"QZ_PFLASH2W_SET1 = {1}"}},
      {"no fire loads for a liquid case",
       with([](Settings& s) {
         s.fire = "true";
         s.phases = "Liquid-FreeWater";
       }),
       {"QZ_PLIQW_SET1 = {1}"}},
      {"three reaction configurations",
       with([](Settings& s) { s.reactionConfigs = "3"; }),
       {"QZ_PFLASH2_SET1 = {1}", "QZ_IRXNCFG_SET1 = {1, 2, 3}", "QZ_IRXNCFGMODEL_SET1 = {1, 2, 3}",
        "QZ_IRXNMODEL_SET1 = {1, 2, 3}"}},
      {"the distribution on without polymer",
       with([](Settings& s) { s.distribution = "On"; }),
       {"QZ_PFLASH2_SET1 = {1}"}},
      {"polymer without the distribution",
       with([](Settings& s) { s.polymer = "Yes"; }),
       {"QZ_PFLASH2_SET1 = {1}"}},
      {"Ziegler-Natta kinetics with a structure",
       with([](Settings& s) {
         s.polymer = "Yes";
         s.kinetics = "zeigler natta";
         s.ziegler = true;
       }),
       {"QZ_PFLASH2_SET1 = {1}", "QZ_ZN_SET1 = {1}"}},
      {"Ziegler-Natta kinetics naming no structure",
       with([](Settings& s) {
         // No structure is made, so OPENZN stays unset, and the kinetics option alone must not
         // create the element.
         s.polymer = "Yes";
         s.kinetics = "Zeigler Natta";
       }),
       {"QZ_PFLASH2_SET1 = {1}"}},
      {"Ziegler-Natta kinetics by procedure",
       with([](Settings& s) {
         s.polymer = "Yes";
         s.kinetics = "Zeigler Natta";
         // The structure is present here, so the method is the only thing that keeps the set
         // empty.
         s.method = "Procedure";
         s.ziegler = true;
       }),
       {"QZ_PFLASH2_SET1 = {1}"}},
      {"Ziegler-Natta with reactions disabled",
       with([](Settings& s) {
         s.polymer = "Yes";
         s.kinetics = "Zeigler Natta";
         s.disableReactions = "Yes";
         s.ziegler = true;
       }),
       {"QZ_PFLASH2_SET1 = {1}"}},
      {"free-radical kinetics with both structures",
       with([](Settings& s) {
         s.polymer = "Yes";
         // Both names are set and the kinetics keep their default, Free-Radical, so the choice of
         // kinetics and not the presence of a structure decides between the two sets.
         s.ziegler = s.freeRadical = true;
       }),
       {"QZ_PFLASH2_SET1 = {1}", "QZ_FR_SET1 = {1}"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.settings), c.filled);
  }
}

// Needs both the distribution and the polymer option; the cases above show that either one alone
// leaves the grid's set empty.
TEST_F(IndexSetsTest, TheDistributionGridHasAPointPerGridSize) {
  Settings s;
  s.distribution = "On";
  s.polymer = "Yes";
  run(s);
  QZ_VORTA3& r = **reactor;
  // Compared through the description of the range 1 to 100, which saves writing out a hundred
  // numbers.
  EXPECT_EQ(r.QZ_RARRAY_SET1.fv().Describe(), QZ_IntSetValue(1, 100).Describe());
  // The last point exists, so the array was sized after its set was filled.
  EXPECT_NE(r.RARRAY.Find(100), nullptr);
  tekmo::recorder().clear();
}

// Works on the text the command prints, so it needs no fixture and shares no reactor with the
// other tests.
TEST(AssignmentsCommand, ShowsEveryStatementWithItsNumberAndPass) {
  const testsupport::Result r = testsupport::tekmo({"run", "VORTA3", "--components", "A,B", "--set",
                                                    "VALIDPHASES=Vapor-Only", "--assignments", "--summary"});
  ASSERT_EQ(r.status, 0) << r.err;
  // Each text is searched for separately, so their order in the output is not checked. VALIDPHASES
  // was given on the command line and counts as the user's value, which is why its default is
  // reported as overridden at statement 214, and an empty set is still listed, as {}.
  for (const char* line :
       {"(root): PI = 3.141593 (accepted, statement 97)\n",
        "(root): TAMB.SPEC = spec 4 (accepted, statement 119)\n",
        "(root): QZ_PVAP_SET1 = {1} (index set, pass 0, statement 157)\n",
        "(root): QZ_PVAP_SET1 = {1} (index set, pass 1, statement 157)\n",
        "(root): QZ_FR_SET1 = {} (index set, pass 1, statement 174)\n",
        "(root): VALIDPHASES = \"Vapor-Liquid\" (overridden by the user's value, statement 214)\n",
        "(root): Z(\"B\") = 0.5 (accepted, statement 222)\n", "PVAP(1) QZ_PROPS_VAPOR"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

}  // namespace
