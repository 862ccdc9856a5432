// The reactor's statements 577-703: polymer options and sets, attribute specifications, the
// distribution grid and initial distribution, the streams' polymer and catalyst sets, the property
// elements' polymer options, and the option block's early ends. Each case lists the rows it reaches.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "declarations/assignments/program.h"
#include "models/polymer/free_radical/frglobal2.h"
#include "models/polymer/ziegler_natta/znglobal.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "tests/reactor/option_statements.h"
#include "tests/support/tekmo_process.h"

namespace {

using reactor::OptionCase;
using Values = std::vector<std::pair<std::string, std::string>>;
using Prepare = std::function<void(QZ_VORTA3&)>;
using tekmo::EventKind;

// Fixture for the polymer statements. The constructor fills the table settings inherited from
// OptionStatementsTest, and checkOnly narrows a case to the statement ranges its test is about.
// The bodies below share the global flowsheet and event recorder, so what they read after a run
// belongs to the run just made.
class PolymerStatementsTest : public reactor::OptionStatementsTest {
 protected:
  PolymerStatementsTest() {
    // After the rows file come the first and last statement, then the groups of statements that
    // run together for one connection. The grouping decides the order of the lines: with polymer
    // in F2 and catalyst in F1 the expected order is 585 F1 before 584 F2, by feed and not by
    // statement number.
    table = {"reactor_statements_577_703.tsv",
             577,
             703,
             {{584, 585},
              {629, 635},
              {636, 638},
              {639, 641},
              {642, 644},
              {645, 647},
              {652, 660},
              {661, 669},
              {670, 678}}};
  }

  // The case's lines of the statements in the ranges only, and every missing element.
  void checkOnly(const OptionCase& c, const std::vector<std::pair<int, int>>& ranges) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> lines;
    for (const std::string& line : run(c)) {
      // atoi reads the leading statement number and stops at the first other character, so "618 1
      // = integer 3" gives 618. A line that starts with a word, such as "missing: error: ...",
      // gives 0, and the next line keeps it whatever the ranges are.
      const int n = std::atoi(line.c_str());
      bool in = n == 0;
      // Both ends are inclusive. The ranges are joined with or, so a line is kept once even if two
      // ranges overlap.
      for (const auto& [first, last] : ranges) in |= first <= n && n <= last;
      if (in) lines.push_back(line);
    }
    // Just the reached lines are filtered, not the expected ones. A case must therefore list
    // nothing outside its ranges, or it fails even when the statement was reached. The order of
    // the lines counts too.
    EXPECT_EQ(lines, expected(c));
  }
};

// A flowsheet global as the user sets it.
void global(const char* name, const char* text) {
  std::string why;
  // A refused text fails the test with the flowsheet's reason but does not stop it, so the case
  // still runs and shows its line differences as well.
  EXPECT_TRUE(tekmo::flowsheet().SetGlobalText(name, text, &why)) << name << ": " << why;
}

// An option of the reactor's component list.
void option(QZ_VORTA3& r, const char* name, const char* literal) {
  // In the literal a quote ends each element: S1"S2"S3" holds three names. A null literal stands
  // for an option without elements; the cases that pass one expect the rows of a reactor without
  // sites or segments.
  r.ComponentList.Options()(name).Set(QZ_StrSetValue(literal));
}

// Dimensions every connection, as the driver does before the first assignments, then the case's own.
Prepare prepared(Prepare own = nullptr) {
  // The lambda is called later, when the case runs, so it keeps its own copy of the case's step
  // rather than a reference to the parameter. The dimensions come first, so the case's step finds
  // every connection already dimensioned.
  return [own](QZ_VORTA3& r) {
    for (QZ_MULTIPORT_BaseType* ports :
         {static_cast<QZ_MULTIPORT_BaseType*>(&r.IN_F), static_cast<QZ_MULTIPORT_BaseType*>(&r.OUT_P),
          static_cast<QZ_MULTIPORT_BaseType*>(&r.OUT_L), static_cast<QZ_MULTIPORT_BaseType*>(&r.OUT_V)}) {
      QZ_StringSetIter connection((**ports).v());
      while (connection.Next()) ports->FindConnectionPort(connection.v())->SetDims();
    }
    // The step is optional, and calling an empty std::function would throw.
    if (own) own(r);
  };
}

// The options the cases start from: a user's values, so earlier statements' defaults do not decide.
Values with(const Values& own) {
  // The case's values go behind the defaults and do not replace them, so a name can occur twice.
  // The later one has to take effect: a case adding INIT = Yes to the INIT = No here expects the
  // rows of an initialised reactor.
  Values v = {{"VALIDPHASES", "Vapor-Liquid"}, {"TRUECOMPS", "No"}, {"INIT", "No"}, {"DISENGSWT", "No"}};
  v.insert(v.end(), own.begin(), own.end());
  return v;
}

// What a reactor reaches with no component-list option, no selection and no grid, up to 626; the
// feeds' marks after 579, the rest at the end.
std::vector<std::string> bare(const std::vector<std::string>& feeds, const std::vector<std::string>& rest) {
  std::vector<std::string> v = {"577-579"};
  // The feeds' lines belong between 579 and 582, because the lists are compared in order. An empty
  // list of feeds leaves no line for 580 and 581.
  v.insert(v.end(), feeds.begin(), feeds.end());
  for (const char* s :
       {"582-583", "586 = set {}", "587 = set {}", "588-590", "591 = integer 0", "592 = set {}", "593-594",
        "596 = set {}", "597 = set {}", "598 = set {}", "599 = set {}", "600 = set {}", "601 = set {}",
        "602 = set {}", "609", "610 = set {1}", "617 = set {}", "619 = set {}", "624-625"})
    v.emplace_back(s);
  v.insert(v.end(), rest.begin(), rest.end());
  return v;
}

TEST(PolymerStatementRows, EveryRowIsDeclaredInOrder) {
  const auto rows = reactor::statementRows("reactor_statements_577_703.tsv");
  // 577 to 703 is 127 numbers, and 595 is not among them, which leaves 126. The size is asserted
  // first because the next lines dereference the first and last row.
  ASSERT_EQ(rows.size(), 126u);
  EXPECT_EQ(rows.begin()->first, 577);
  EXPECT_EQ(rows.rbegin()->first, 703);
  EXPECT_FALSE(rows.contains(595));
  std::vector<int> declared;
  // The program also holds earlier statements, so those below 577 are passed over. The comparison
  // then covers order as well as presence: a statement declared out of sequence fails, and so does
  // one present on one side alone.
  for (int n : vorta3::reactor::assignmentProgram().numbers())
    if (n >= 577) declared.push_back(n);
  std::vector<int> listed;
  for (const auto& [n, row] : rows) listed.push_back(n);
  EXPECT_EQ(declared, listed);
}

// These cases go through check without ranges, so they list the rows from 577 on in full, sets
// included. The two attribute cases complement each other: ZMOM and SSMOM reach 603 and 608, the
// other four scaled attributes 604-607.
TEST_F(PolymerStatementsTest, FeedsRolesAndAttributeSets) {
  const OptionCase cases[] = {
      {"two unmarked feeds, no option: every set empty, no site",
       with({}),
       {{"IN_F", "F1"}, {"IN_F", "F2"}},
       prepared(),
       bare({"580 F1", "580 F2", "581 F1", "581 F2"}, {})},
      {"only the second feed brings polymer, the first catalyst: each names itself, the sets hold one name",
       with({{"POLYMER_IN_FEED(F2)", "Yes"}, {"CATALYST_IN_FEED(F1)", "yes"}}),
       {{"IN_F", "F1"}, {"IN_F", "F2"}},
       prepared(),
       {"577-579",
        "580 F1",
        "580 F2",
        "581 F1",
        "581 F2",
        "582-583",
        "585 F1",
        "584 F2",
        "586 = set {\"F2\"}",
        "587 = set {\"F1\"}",
        "588-590",
        "591 = integer 0",
        "592 = set {}",
        "593-594",
        "596 = set {}",
        "597 = set {}",
        "598 = set {}",
        "599 = set {}",
        "600 = set {}",
        "601 = set {}",
        "602 = set {}",
        "609",
        "610 = set {1}",
        "617 = set {}",
        "619 = set {}",
        "624-625",
        "629-635 F2",
        "636-638 F1"}},
      {"three sites and three segments; a selection across the classes, one attribute in none",
       with({}),
       {},
       prepared([](QZ_VORTA3& r) {
         // SITES carries a count as text, not a list of names: 3" gives 591 = 3 and from it the
         // set {1, 2, 3} in 592. That set makes 613 run three times for SSMOM.
         option(r, "SITES", "3\"");
         option(r, "SEGMENTS", "S1\"S2\"S3\"");
         option(r, "POLYMER", "P\"");
         // Each attribute lands in the set of its class: ZMOM in 596, SSMOM in 598. The set of 602
         // joins the polymer classes in alphabetical order. NOCLASS appears in none of them, and
         // CDSFLOW, a catalyst attribute, goes to 600 and stays out of 602.
         option(r, "POLY-ATT", "ZMOM\"SSMOM\"NOCLASS\"");
         option(r, "CATA-ATT", "CDSFLOW\"");
       }),
       {"577-579",
        "582-583",
        "586 = set {}",
        "587 = set {}",
        "588-590",
        "591 = integer 3",
        "592 = set {1, 2, 3}",
        "593-594",
        "596 = set {\"ZMOM\"}",
        "597 = set {}",
        "598 = set {\"SSMOM\"}",
        "599 = set {}",
        "600 = set {\"CDSFLOW\"}",
        "601 = set {}",
        "602 = set {\"SSMOM\", \"ZMOM\"}",
        "603",
        "608",
        "609",
        "610 = set {1}",
        "611 ZMOM",
        "613 1 SSMOM",
        "613 2 SSMOM",
        "613 3 SSMOM",
        "615 CDSFLOW",
        "617 = set {}",
        "619 = set {}",
        "624-625",
        "626 S1",
        "626 S2",
        "626 S3"}},
      {"the other four scaled attributes, each scale global its own value",
       with({}),
       {},
       prepared([](QZ_VORTA3& r) {
         global("ZMOM_SCALE", "2");
         global("SFLOW_SCALE", "3");
         global("SMOM_SCALE", "5");
         // One attribute from each of the four polymer classes, but no segments and no sites. The
         // sets 596-599 are all filled, yet 611 SMOM is the one attribute row reached, since the
         // other three classes run over segments, sites or both.
         option(r, "POLY-ATT", "SFLOW\"SMOM\"SZMOM\"SSFLOW\"");
       }),
       {"577-579",
        "582-583",
        "586 = set {}",
        "587 = set {}",
        "588-590",
        "591 = integer 0",
        "592 = set {}",
        "593-594",
        "596 = set {\"SMOM\"}",
        "597 = set {\"SFLOW\"}",
        "598 = set {\"SZMOM\"}",
        "599 = set {\"SSFLOW\"}",
        "600 = set {}",
        "601 = set {}",
        "602 = set {\"SFLOW\", \"SMOM\", \"SSFLOW\", \"SZMOM\"}",
        "604-607",
        "609",
        "610 = set {1}",
        "611 SMOM",
        "617 = set {}",
        "619 = set {}",
        "624-625"}},
  };
  for (const OptionCase& c : cases) check(c);
}

// Segment components, catalyst sites and one attribute of each class.
Prepare attributes(const char* sites, const char* polymerAttributes = "ZMOM\"SFLOW\"SZMOM\"SSFLOW\"") {
  // The lambda copies the pointers, not the text, and runs after this function has returned. The
  // arguments must therefore outlive the case; string literals do. Null sites give the same
  // segments and attributes with no site rows.
  return prepared([=](QZ_VORTA3& r) {
    option(r, "SITES", sites);
    option(r, "SEGMENTS", "S1\"S2\"");
    option(r, "POLY-ATT", polymerAttributes);
    option(r, "CATA-ATT", "CDSFLOW\"CISFLOW\"");
  });
}

// Statements 611-616 are reached in all the cases, as far as sites and attributes exist for them.
// The later ranges depend on initialisation and on what the reactor holds: 693-698 with polymer,
// 648-649 with catalyst alone, none of them when INIT is No.
TEST_F(PolymerStatementsTest, AttributesFixedOrFreeByInitialisationAndSites) {
  // Without sites the rows that run over sites vanish: 613, 614 and 616. The catalyst's 615 stays,
  // but its counterpart 698 is not expected in the initialised case without sites.
  const std::vector<std::string> fixedWithoutSites = {"611 ZMOM", "612 S1 SFLOW", "612 S2 SFLOW",
                                                      "615 CDSFLOW"};
  // Two segments and two sites give 614 four rows, with the segment as the outer loop and the site
  // as the inner one: S1 1, S1 2, S2 1, S2 2.
  const std::vector<std::string> fixedWithSites = {"611 ZMOM",        "612 S1 SFLOW",    "612 S2 SFLOW",
                                                   "613 1 SZMOM",     "613 2 SZMOM",     "614 S1 1 SSFLOW",
                                                   "614 S1 2 SSFLOW", "614 S2 1 SSFLOW", "614 S2 2 SSFLOW",
                                                   "615 CDSFLOW",     "616 1 CISFLOW",   "616 2 CISFLOW"};
  // The first list is taken by value, so appending to it leaves the shared base lists unchanged
  // for the cases that follow.
  auto then = [](std::vector<std::string> first, const std::vector<std::string>& more) {
    first.insert(first.end(), more.begin(), more.end());
    return first;
  };
  const OptionCase cases[] = {
      {"not initialised: code 2 only",
       with({{"POLYMER_IN_PRODUCT", "Yes"}}),
       {},
       attributes("2\""),
       fixedWithSites},
      {"initialised without sites: the whole polymer's and the segments' attributes freed",
       with({{"POLYMER_IN_PRODUCT", "Yes"}, {"INIT", "Yes"}}),
       {},
       attributes(nullptr),
       then(fixedWithoutSites, {"693 ZMOM", "694 S1 SFLOW", "694 S2 SFLOW"})},
      {"initialised with sites: the sites' attributes and the catalyst's freed",
       with({{"POLYMER_IN_PRODUCT", "Yes"}, {"INIT", "Yes"}}),
       {},
       attributes("2\""),
       then(fixedWithSites,
            {"695 1 SZMOM", "695 2 SZMOM", "696 S1 1 SSFLOW", "696 S1 2 SSFLOW", "696 S2 1 SSFLOW",
             "696 S2 2 SSFLOW", "697 1 CISFLOW", "697 2 CISFLOW", "698 CDSFLOW"})},
      {"initialised with sites, no attribute of segments at sites: 614 and 696 reach nothing",
       with({{"POLYMER_IN_PRODUCT", "Yes"}, {"INIT", "Yes"}}),
       {},
       attributes("2\"", "ZMOM\""),
       {"611 ZMOM", "615 CDSFLOW", "616 1 CISFLOW", "616 2 CISFLOW", "697 1 CISFLOW", "697 2 CISFLOW",
        "698 CDSFLOW"}},
      {"initialised, no polymer and no catalyst feed: code 2 only",
       with({{"INIT", "Yes"}}),
       {},
       attributes("2\""),
       fixedWithSites},
      {"initialised, catalyst only: the catalyst's attributes freed",
       with({{"INIT", "Yes"}, {"CATALYST_IN_FEED(F1)", "Yes"}}),
       {{"IN_F", "F1"}},
       attributes("2\""),
       then(fixedWithSites, {"648 1 CISFLOW", "648 2 CISFLOW", "649 CDSFLOW"})},
  };
  // The gaps between the ranges are deliberate: the catalyst feed of the last case also reaches
  // rows of its own, such as 636-638 F1, which other tests check.
  for (const OptionCase& c : cases) checkOnly(c, {{611, 616}, {648, 649}, {693, 698}});
}

// The distribution on, with the user's grid size and upper limit, for a reactor holding polymer.
Prepare grid(const char* points, const char* upper, Prepare own = nullptr) {
  return prepared([=](QZ_VORTA3& r) {
    // The case's own step runs after these globals and can override them, which is how one case
    // switches the distribution off again while keeping its grid size and limit.
    global("DISTRIBUTION", "On");
    global("NPTSMWD", points);
    global("UPPER", upper);
    if (own) own(r);
  });
}

// The expected points follow UPPER^(i/n), cut to an integer. For 100 in 4 points that is 3.16, 10,
// 31.6 and 100, giving 3, 10, 31 and 100; rounding would give 32 for the third. Rows 620-623 and
// 699 then run over the set of points, not over their indices.
TEST_F(PolymerStatementsTest, DistributionGrid) {
  // Polymer in the product is what switches the grid on: the case without it sets the same globals
  // and gets empty sets. POLMETHOD alone does not bring an initial value, so 699 is reached here
  // but none of 700-703.
  const Values polymer = with({{"POLYMER_IN_PRODUCT", "Yes"}, {"POLMETHOD", "Equation"}});
  const OptionCase cases[] = {
      {"UPPER 100 in 4 points; a site; no structure named: W's code, no initial value",
       polymer,
       {},
       grid("4", "100", [](QZ_VORTA3& r) { option(r, "SITES", "1\""); }),
       {"617 = set {}",
        "618 1 = integer 3",
        "618 2 = integer 10",
        "618 3 = integer 31",
        "618 4 = integer 100",
        "619 = set {3, 10, 31, 100}",
        "620 3",
        "620 10",
        "620 31",
        "620 100",
        "621 3",
        "621 10",
        "621 31",
        "621 100",
        "622 1 3",
        "622 1 10",
        "622 1 31",
        "622 1 100",
        "623 1 3",
        "623 1 10",
        "623 1 31",
        "623 1 100",
        "624-625",
        "699 3",
        "699 10",
        "699 31",
        "699 100"}},
      {"UPPER 1000 in 3 points",
       polymer,
       {},
       grid("3", "1000"),
       {"617 = set {}", "618 1 = integer 10", "618 2 = integer 100", "618 3 = integer 1000",
        "619 = set {10, 100, 1000}", "620 10", "620 100", "620 1000", "621 10", "621 100", "621 1000",
        "624-625", "699 10", "699 100", "699 1000"}},
      {"the distribution off: no grid, no W statement",
       polymer,
       {},
       grid("4", "100", [](QZ_VORTA3&) { global("DISTRIBUTION", "Off"); }),
       {"617 = set {}", "619 = set {}", "624-625"}},
      {"no polymer: no grid", with({}), {}, grid("4", "100"), {"617 = set {}", "619 = set {}", "624-625"}},
      {"UPPER below 0 gives no grid value: each is refused and recorded, the element keeps its 0",
       polymer,
       {},
       grid("2", "-5"),
       {"617 = set {}", "618 skipped", "618 skipped", "619 = set {0}", "620 0", "621 0", "624-625", "699 0"}},
  };
  for (const OptionCase& c : cases) checkOnly(c, {{617, 626}, {699, 703}});
  // One error for each of the two refused points of the last case, where UPPER is negative and the
  // result is nan. Both elements keep 0, and a set holds equal values once, so 619 is {0} and the
  // rows after it run a single time. The size is asserted before the first error is read.
  const auto errors = tekmo::recorder().of(EventKind::Error);
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0]->detail.find("RARRAY(1) not assigned: the value nan is not finite"), std::string::npos)
      << errors[0]->detail;
}

TEST_F(PolymerStatementsTest, EqualGridPointsFallTogether) {
  // With 1000000 in 100 points, point i is 10^(0.06 i) cut to an integer. Point 5 is 1.995 and
  // still gives 1, point 6 is 2.29 and gives 2, so the first five points coincide.
  run({"UPPER 1000000 in 100 points", with({{"POLYMER_IN_PRODUCT", "Yes"}}), {}, grid("100", "1000000")});
  // The reactor of the run just made; its parameters are read directly here instead of through the
  // statement lines.
  QZ_VORTA3& r = **reactor;
  for (int i = 1; i <= 5; ++i)
    EXPECT_EQ(dynamic_cast<QZ_INTEGERPARAMETER*>(r.RARRAY.Find(i))->Integer(), 1) << i;
  EXPECT_EQ(dynamic_cast<QZ_INTEGERPARAMETER*>(r.RARRAY.Find(100))->Integer(), 1000000);
  // RARRAY keeps all 100 elements, repeated values included, while RSET holds each value once. Its
  // size therefore has to be below the number of points, and its first member is the shared 1.
  EXPECT_LT(r.RSET.fv().SetSize(), 100);
  EXPECT_EQ(r.RSET.fv().String(0), std::string("1"));
}

// The grid points 1 and 5000, set by the user; τ 0.0002 and β 0.0001 as 624 and 625 set them.
Values twoPoints(const Values& own) {
  // The user's two points take precedence over statement 618, which would give 10 and 100 for the
  // grid of 2 points up to 100 that these cases use. The second point, 5000, is 1/τ, so the
  // exponent τr is exactly 1 there.
  Values v = with(
      {{"POLYMER_IN_PRODUCT", "Yes"}, {"POLMETHOD", "Equation"}, {"RARRAY(1)", "1"}, {"RARRAY(2)", "5000"}});
  v.insert(v.end(), own.begin(), own.end());
  return v;
}

double valueOf(QZ_VORTA3& r, int chainLength) {
  // The index is the chain length itself, not the number of the grid point: 5000, not 2. The
  // length must be in the grid of the last run, as the result of the cast is dereferenced without
  // a test.
  return dynamic_cast<QZ_VarParamProp*>(r.W.Find(chainLength))->Real();
}

// The expected numbers can be checked by hand. Formula Z matches τ²·r·exp(-τr): 4e-8·exp(-0.0002)
// = 3.9992e-08 at r = 1 and 2e-4·exp(-1) = 7.3576e-05 at r = 5000. Formula F matches s·r·(τ +
// β·s·(r-1)/2)·exp(-s·r) with s = τ + β = 0.0003, which gives 5.9982e-08 and 9.2036e-05.
TEST_F(PolymerStatementsTest, InitialDistributionByKinetics) {
  const struct {
    OptionCase option;
    double w1, w5000;  // 0: no initial value assigned
  } cases[] = {
      {{"Ziegler-Natta kinetics by equations with a structure named: formula Z",
        twoPoints({{"OPENZN", "ZN1"}}),
        {},
        grid("2", "100", [this](QZ_VORTA3&) { addStructure<QZ_ZNGLOBAL>("ZN1"); }),
        {"627 = string \"ZN1\"", "699 1", "699 5000", "701 1 = real 3.9992e-08",
         "701 5000 = real 7.3576e-05"}},
       3.9992e-08,
       7.3576e-05},
      {{"free-radical kinetics with a structure named: formula F",
        twoPoints({{"POLKINETICS", "Free-Radical"}, {"OPENFR", "FR1"}}),
        {},
        grid("2", "100", [this](QZ_VORTA3&) { addStructure<QZ_FRGLOBAL2>("FR1"); }),
        {"628 = string \"FR1\"", "699 1", "699 5000", "700 1 = real 5.9982e-08",
         "700 5000 = real 9.2036e-05"}},
       5.9982e-08,
       9.2036e-05},
      {{"free-radical kinetics with no structure named: the code, no value",
        twoPoints({{"POLKINETICS", "Free-Radical"}}),
        {},
        grid("2", "100"),
        {"699 1", "699 5000"}},
       0,
       0},
      {{"reactions disabled: formula Z whatever the kinetics",
        twoPoints({{"POLKINETICS", "Free-Radical"}, {"DISABLEREACS", "Yes"}}),
        {},
        grid("2", "100"),
        {"702 1", "702 5000", "703 1 = real 3.9992e-08", "703 5000 = real 7.3576e-05"}},
       3.9992e-08,
       7.3576e-05},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option.what);
    // Values to five digits: the lines name the statements reached, the values are held apart.
    std::vector<std::string> lines;
    for (const std::string& line : run(c.option)) {
      const int n = std::atoi(line.c_str());
      // Keeps 627 and 628, which name the kinetics structure, and everything from 699 on. A line
      // without a leading number counts as 0 and drops out here, whereas checkOnly keeps it.
      if ((n < 627 || n > 628) && n < 699) continue;
      const size_t real = line.find(" = real ");
      // Cuts the line before its value, so "701 1 = real 3.9992e-08" becomes "701 1". String
      // results stay whole, so the structure's name in 627 and 628 is still compared.
      lines.push_back(real == std::string::npos ? line : line.substr(0, real));
    }
    std::vector<std::string> expectedLines;
    for (const std::string& line : expected(c.option)) {
      // The expected lines get the same cut, otherwise the two lists could not match.
      const size_t real = line.find(" = real ");
      expectedLines.push_back(real == std::string::npos ? line : line.substr(0, real));
    }
    EXPECT_EQ(lines, expectedLines);
    // Zero marks the case that reaches no initial-value statement, so there is nothing to compare.
    if (c.w1 == 0) continue;
    QZ_VORTA3& r = **reactor;
    // The tolerance is relative, because the values differ by three orders of magnitude: 5e-5 of
    // 3.9992e-08 is about 2e-12, two units of its last digit. One absolute tolerance could not
    // suit both points.
    EXPECT_NEAR(valueOf(r, 1), c.w1, c.w1 * 5e-5);
    EXPECT_NEAR(valueOf(r, 5000), c.w5000, c.w5000 * 5e-5);
  }
}

// Two rules are checked together. The outlets' rows depend on the phases, the disengagement switch
// and the phase each product draws. The property elements' rows come in pairs, one pair for each
// choice of valid phases, with 650-651 added when the reactor has liquid but no vapour phase and a
// vapour outlet is connected.
TEST_F(PolymerStatementsTest, StreamSetsAndPropertyElements) {
  const Values polymer = with({{"POLYMER_IN_PRODUCT", "Yes"}});
  const OptionCase cases[] = {
      {"vapour and liquid, no disengagement: liquid and mixed product outlets carry, vapour outlets not",
       polymer,
       {{"OUT_L", "L1"}, {"OUT_V", "V1"}, {"OUT_P", "P1"}},
       prepared(),
       {"652-660 L1", "670-678 P1", "687-688"}},
      {"vapour only: the vapour outlets carry; a product drawing vapour never",
       with({{"POLYMER_IN_PRODUCT", "Yes"}, {"VALIDPHASES", "Vapor-Only"}, {"P_OUTPHASE(P1)", "Vapor"}}),
       {{"OUT_V", "V1"}, {"OUT_P", "P1"}},
       prepared(),
       {"661-669 V1", "679-680"}},
      {"disengagement: the vapour outlets carry; products by the liquid they draw",
       with({{"POLYMER_IN_PRODUCT", "Yes"},
             {"DISENGSWT", "Yes"},
             {"VALIDPOLLIQ", "L2-only"},
             {"P_OUTPHASE(P1)", "Liquid1"},
             {"P_OUTPHASE(P2)", "Liquid2"},
             {"P_OUTPHASE(P3)", "liquid"}}),
       {{"OUT_V", "V1"}, {"OUT_P", "P1"}, {"OUT_P", "P2"}, {"OUT_P", "P3"}},
       prepared(),
       {"661-669 V1", "670-678 P2", "670-678 P3", "687-688"}},
      {"two liquids and vapour: only the three-phase flash",
       with({{"POLYMER_IN_PRODUCT", "Yes"}, {"VALIDPHASES", "Vapor-Liquid-Liquid"}}),
       {},
       prepared(),
       {"691-692"}},
      {"vapour and free water",
       with({{"POLYMER_IN_PRODUCT", "Yes"}, {"VALIDPHASES", "Vapor-Liquid-FreeWater"}}),
       {},
       prepared(),
       {"689-690"}},
      {"liquid and free water",
       with({{"POLYMER_IN_PRODUCT", "Yes"}, {"VALIDPHASES", "Liquid-FreeWater"}}),
       {},
       prepared(),
       {"683-684"}},
      {"two liquids with a vapour outlet: the bubble-point flash too",
       with({{"POLYMER_IN_PRODUCT", "Yes"}, {"VALIDPHASES", "liquid-liquid"}}),
       {{"OUT_V", "V1"}},
       prepared(),
       {"650-651", "685-686"}},
      {"a liquid without a vapour outlet: no bubble-point flash",
       with({{"POLYMER_IN_PRODUCT", "Yes"}, {"VALIDPHASES", "Liquid-Only"}}),
       {},
       prepared(),
       {"681-682"}},
      {"a liquid with a vapour outlet: the bubble-point flash and the liquid element",
       with({{"POLYMER_IN_PRODUCT", "Yes"}, {"VALIDPHASES", "Liquid-Only"}}),
       {{"OUT_V", "V1"}},
       prepared(),
       {"650-651", "681-682"}},
      {"Ziegler-Natta kinetics by procedure: no kinetics structure",
       with({{"POLYMER_IN_PRODUCT", "Yes"}, {"POLMETHOD", "Procedure"}, {"OPENZN", "ZN1"}}),
       {},
       prepared([this](QZ_VORTA3&) { addStructure<QZ_ZNGLOBAL>("ZN1"); }),
       {"687-688"}},
  };
  // The range ends before 693, so the attribute rows stay out. It starts at 627 to show that a
  // structure named under POLMETHOD = Procedure reaches neither 627 nor 628.
  for (const OptionCase& c : cases) checkOnly(c, {{627, 692}});

  // With true components the liquid and the two-phase cases have no such element: both statements
  // are skipped, the host records the missing element, and the rest runs as before.
  const OptionCase trueComponents[] = {
      {"a liquid",
       with({{"POLYMER_IN_PRODUCT", "Yes"},
             {"VALIDPHASES", "Liquid-Only"},
             {"TRUECOMPS", "Yes"},
             {"INIT", "Yes"}}),
       {{"OUT_L", "L1"}},
       attributes(nullptr),
       {"652-660 L1", "missing: error: no element at PLIQ(1)", "missing: error: no element at PLIQ(1)",
        "693 ZMOM", "694 S1 SFLOW", "694 S2 SFLOW"}},
      {"vapour and liquid",
       with({{"POLYMER_IN_PRODUCT", "Yes"}, {"TRUECOMPS", "Yes"}, {"INIT", "Yes"}}),
       {{"OUT_L", "L1"}},
       attributes(nullptr),
       {"652-660 L1", "missing: error: no element at PFLASH2(1)", "missing: error: no element at PFLASH2(1)",
        "693 ZMOM", "694 S1 SFLOW", "694 S2 SFLOW"}},
  };
  // This range runs on to 698. The rows 693 and 694 after the two missing elements prove that the
  // assignments go on; INIT = Yes and the two segments are there to make those rows reachable.
  for (const OptionCase& c : trueComponents) checkOnly(c, {{627, 698}});
}

TEST_F(PolymerStatementsTest, CatalystOnlyStreams) {
  // The three products draw different phases, so one parameter, the liquids valid for the
  // catalyst, decides which of them get rows. P2 draws vapour and is absent from both results,
  // although the vapour outlet V1 has its rows.
  const auto catalyst = [](const char* valid) {
    return with({{"CATALYST_IN_FEED(F1)", "Yes"},
                 {"DISENGSWT", "Yes"},
                 {"VALIDCATLIQ", valid},
                 {"P_OUTPHASE(P1)", "Liquid2"},
                 {"P_OUTPHASE(P2)", "Vapor"},
                 {"P_OUTPHASE(P3)", "Liquid1"}});
  };
  // Shared by both disengagement cases, so their difference comes from VALIDCATLIQ alone: L1-only
  // gives P3, which draws Liquid1, and L1-L2 adds P1, which draws Liquid2.
  const std::vector<std::pair<std::string, std::string>> ports = {
      {"IN_F", "F1"}, {"OUT_L", "L1"}, {"OUT_V", "V1"}, {"OUT_P", "P1"}, {"OUT_P", "P2"}, {"OUT_P", "P3"}};
  const OptionCase cases[] = {
      {"catalyst in the first liquid only: a product drawing the second gets nothing",
       catalyst("L1-only"),
       ports,
       prepared(),
       {"636-638 F1", "639-641 L1", "642-644 V1", "645-647 P3"}},
      {"catalyst in both liquids",
       catalyst("L1-L2"),
       ports,
       prepared(),
       {"636-638 F1", "639-641 L1", "642-644 V1", "645-647 P1", "645-647 P3"}},
      {"no disengagement: the vapour outlets get nothing",
       with({{"CATALYST_IN_FEED(F1)", "Yes"}}),
       {{"IN_F", "F1"}, {"OUT_V", "V1"}},
       prepared(),
       {"636-638 F1"}},
  };
  // The range covers everything from 627 to the last statement, so the cases also assert that no
  // polymer row, 652 and later, is reached by a reactor with catalyst alone.
  for (const OptionCase& c : cases) checkOnly(c, {{627, 703}});
}

// The reactor's statement events of the last run from the first option-block statement on: its
// number, or "index set" for an index-set statement of pass 1.
std::vector<std::string> tail() {
  std::vector<std::string> out;
  for (const tekmo::Event& e : tekmo::recorder().events()) {
    // Index-set events of other passes match neither branch and are dropped. Assign events count
    // only with a context and from 577 on, and the recorder's order is kept, so the caller can
    // tell what came last.
    if (e.kind == EventKind::InitialiseInternalIndexSet && e.number == 1)
      out.push_back("index set " + std::to_string(e.stmt));
    else if (e.kind == EventKind::Assign && e.hasContext && e.stmt >= 577)
      out.push_back(std::to_string(e.stmt));
  }
  return out;
}

// In the first case F1 is marked as bringing polymer and gets its rows up to 635, yet the block
// still ends there: the feed's mark alone does not count as polymer in the reactor. INIT = Yes is
// set in both cases, so a missing early end would show as later rows.
TEST_F(PolymerStatementsTest, WithoutPolymerTheOptionBlockEndsEarly) {
  const struct {
    const char* what;
    Values values;
    int last;
  } cases[] = {
      {"neither polymer nor catalyst: nothing after the feeds",
       with({{"INIT", "Yes"}, {"POLYMER_IN_FEED(F1)", "Yes"}}), 635},
      {"catalyst only: nothing after its attributes' codes",
       with({{"INIT", "Yes"}, {"CATALYST_IN_FEED(F1)", "Yes"}}), 649},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    run({c.what, c.values, {{"IN_F", "F1"}, {"OUT_L", "L1"}}, attributes("1\"")});
    std::vector<std::string> events = tail();
    // Index-set statements 156 to 174 are 19 in number and must close the list: ending the option
    // block early does not skip them. The size is asserted first, because the next line steps back
    // 19 events from the end.
    ASSERT_GE(events.size(), 19u);
    std::vector<std::string> indexSets(events.end() - 19, events.end());
    for (int n = 156; n <= 174; ++n) EXPECT_EQ(indexSets[n - 156], "index set " + std::to_string(n));
    // With the index sets removed, the last event left is the last option statement reached.
    events.resize(events.size() - 19);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), std::to_string(c.last));
  }
}

// SEGS stays the DIERS segment count that built SEGSSET, whatever the polymer segments.
TEST_F(PolymerStatementsTest, SegmentCountStaysTheDiersOne) {
  // The cast is needed: the braces must hold one type for the loop's list to be deduced, and a
  // plain nullptr is not a const char*.
  for (const char* segments : {"S1\"S2\"S3\"", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(segments ? "three segment components" : "no polymer");
    run({"", with({{"SEGS", "5"}}), {}, prepared([=](QZ_VORTA3& r) { option(r, "SEGMENTS", segments); })});
    QZ_VORTA3& r = **reactor;
    // Executes the assignments directly once more on the reactor the run left behind, so the count
    // has to survive a repetition too.
    r.ExecuteAssignments(1, 0);
    EXPECT_EQ(r.SEGS.Integer(), 5);
    EXPECT_EQ(r.SEGSSET.fv().Describe(), "{1, 2, 3, 4, 5}");
    // Comparing the value would not notice an assignment that writes 5 again, so the events are
    // searched for any assignment to this very object.
    for (const tekmo::Event& e : tekmo::recorder().events())
      EXPECT_FALSE(e.kind == EventKind::Assign && e.object == &r.SEGS) << e.stmt;
  }
}

// The polymer reactor of the case file: its statements through the last, shown with their outcome.
TEST(PolymerStatementsCommand, ShowsThePolymerBranch) {
  // Runs the whole command on a case file and searches its printed output, so it also covers the
  // way the outcome of a statement is worded. The error text is shown if the command fails.
  const testsupport::Result r = testsupport::tekmo(
      {"run", "VORTA3", "--case", std::string(VORTA3_TEST_DATA) + "/reactor_polymer_case.json",
       "--assignments", "--summary"});
  ASSERT_EQ(r.status, 0) << r.err;
  // The texts are matched literally, spelling included, and the newline makes the outcome the end
  // of its line. In RARRAY(100) the index is a point number, in W(100) a chain length. The last
  // entry leaves out the value and asks just that statement 701 was accepted somewhere.
  for (const char* line :
       {"(root): POLKINETICS = \"Zeigler Natta\" (overridden by the user's value, statement 577)\n",
        "(root): RARRAY(100) = 100000 (accepted, statement 618)\n",
        "(root): PLIQ(1).POLYMERPROP = \"yes\" (accepted, statement 681)\n",
        "(root): W(100).SPEC = spec 2 (accepted, statement 699)\n", "(accepted, statement 701)\n"})
    EXPECT_NE(r.out.find(line), std::string::npos) << line;
}

}  // namespace
