// The Ziegler-Natta kinetics' per-site block, terminal double bonds and mass rates, held against their
// rows (copied as test data) on the element ZN(1) of the sample reactor: which equations each
// selection states and in which order, the calls of the end-group fraction and of FTDBS, residuals,
// the attributes a selection leaves out, and the reports of a double-bond segment without its reaction
// and of a third moment without the live second moment.
#include <algorithm>
#include <string>
#include <vector>

#include "tests/polymer/zieglernatta4_cases.h"

namespace {

using namespace testsupport::rows;
using namespace zieglernatta4_cases;

const RowFile& siteRows() {
  static const RowFile f("zieglernatta4_sites_and_double_bonds.rows");
  return f;
}

const Names kSiteAttributes = {"ASSMOM",  "ASTMOM", "DSSMOM", "DSTMOM", "LSSMOM", "LSTMOM",
                               "SATFLOW", "SLCB",   "SSCB",   "SSMOM",  "STMOM",  "SZMOM"};
bool holds(const Names& set, const char* name) {
  return std::find(set.begin(), set.end(), name) != set.end();
}
bool doubleBonds(const Case& c) { return !c.tdb.empty() && !is(optionOf(c, "TDB-POLY"), "No"); }

Sets siteSets(const Case& c) {
  Sets s = setsOf(c);
  Names segments;
  for (const std::string& m : rolesOf(c, "MONSET")) {
    s["SEGMON(" + tekmo::indexText(m) + ")"] = texts({"S" + m});
    s["SINGLETON(" + tekmo::indexText(m) + ")"] = texts({m});
    segments.push_back("S" + m);
  }
  if (!c.tdb.empty()) segments.push_back(c.tdb);
  s["SEGMENTS"] = texts(segments);
  s["SINGLETON(SSFLOW)"] = texts({"SSFLOW"});
  return s;
}

// The rows a case states, in order: per site its monomers' equations, the end-group fractions, the
// moments and the selected attributes; then the double bonds when both sets hold one; then RI.
Expected expectedSites(const Case& c) {
  Expected e(siteSets(c));
  const Names siteAtts = selected(c, kSiteAttributes);
  const auto row = [&](int n) -> const Row& { return siteRows()["QZ_Eqn" + std::to_string(n)]; };
  for (int s = 1; s <= c.sites; ++s) {
    const Binding site{{"s", Value{true, std::to_string(s)}}};
    for (const std::string& m : rolesOf(c, "MONSET")) {
      Binding b = site;
      b["m"] = Value{false, m};
      for (int n = 86; n <= 91; ++n) e.add(row(n), b);
    }
    e.add(row(92), site);
    if (holds(siteAtts, "LSSMOM")) e.add(row(93), site);
    e.add(row(94), site).add(row(95), site);
    if (holds(siteAtts, "STMOM")) e.add(row(96), site);
    if (holds(siteAtts, "SATFLOW")) e.add(row(97), site);
    if (is(c.distribution, "On")) e.add(row(98), site);
    if (holds(siteAtts, "SLCB")) e.add(row(doubleBonds(c) ? 99 : 100), site);
  }
  if (doubleBonds(c)) e.add(row(101)).add(row(102)).add(row(103));
  e.add(row(104));
  return e;
}

Case everything(const char* option) {
  Case c = everyRole(option);
  c.polyAtt = {"LSEFLOW", "LSSFLOW", "SSFLOW", "DSEFLOW", "SZMOM",
               "SSMOM",   "LSSMOM",  "STMOM",  "SATFLOW", "SLCB"};
  c.distribution = "On";
  return c;
}

class ZieglerNattaSiteBlockTest : public ZieglerNattaCaseTest {
 protected:
  // The case runs with the problems given (none, unless said), the cross-check is clean and the rows
  // hold.
  void expectSites(const Case& c, const Names& problems = {}) {
    EXPECT_EQ(run(c), problems);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(tekmo::crossCheck(equations(), model), Names{});
    expectStated(equations(), model, {&siteRows()}, expectedSites(c));
  }
  // The equations stated in one group offset.
  size_t inGroup(int offset) const {
    size_t n = 0;
    for (const auto& eq : equations().equations()) n += eq.group == model->m_groupBase + offset;
    return n;
  }
  Names problemsWith(const std::string& text) const {
    Names out;
    for (const std::string& p : report.problems)
      if (p.find(text) != std::string::npos) out.push_back(p);
    return out;
  }
};

// The sample case, every type "Yes" or hidden with a double-bond segment and every attribute the
// block reads selected (hidden, the distribution divides by zero: one problem a site), and the
// selections the attribute tests turn on.
TEST_F(ZieglerNattaSiteBlockTest, RowsOfEverySelection) {
  Case sample;
  Case lssmom;
  lssmom.polyAtt.push_back("LSSMOM");
  Case stmomSlcb;
  // The third moment reads the live second moment of its site.
  stmomSlcb.polyAtt.insert(stmomSlcb.polyAtt.end(), {"STMOM", "SLCB", "LSSMOM"});
  Case hiddenTdb = stmomSlcb;
  hiddenTdb.tdb = "STDB";
  hiddenTdb.reactions["TDB-POLY"] = "Hide";
  Case lowerCase;
  lowerCase.distribution = "on";
  struct Row {
    const char* what;
    Case c;
    std::vector<std::pair<std::string, size_t>> counts;
    size_t perSiteBlock = 0;  // the equations in +136, when given
    Names problems = {};
  };
  // Propagation hidden states its rate constants as 0, and the distribution at each site divides by
  // its rates.
  const std::string hiddenPropagation =
      "the equations divide by a value that is zero while ZN1.REACTION(\"PROPAGATION\") is \"Hide\", under "
      "which they state ZN(1).K_CP as 0: set ZN1.REACTION(\"PROPAGATION\") to \"Yes\"";
  const Row rows[] = {
      {"the sample: 4M + 3MY + 2Y per site",
       sample,
       {{"QZ_Eqn93", 0}, {"QZ_Eqn101", 0}, {"QZ_Eqn104", 6}},
       32},
      {"LSSMOM: Y more per site", lssmom, {{"QZ_Eqn93", 2}}, 34},
      {"STMOM and SLCB without a segment", stmomSlcb, {{"QZ_Eqn96", 2}, {"QZ_Eqn100", 2}, {"QZ_Eqn99", 0}}},
      {"TDB-POLY hidden", hiddenTdb, {{"QZ_Eqn99", 2}, {"QZ_Eqn100", 0}, {"QZ_Eqn101", 1}, {"QZ_Eqn103", 2}}},
      {"DISTRIBUTION on", lowerCase, {{"QZ_Eqn98", 2}}},
      // With "TDB-POLY" on and LSSMOM selected, the live second moment is stated at every site.
      {"every type Yes",
       everything("Yes"),
       {{"QZ_Eqn93", 2}, {"QZ_Eqn99", 2}, {"QZ_Eqn101", 1}, {"QZ_Eqn102", 6}, {"QZ_Eqn103", 2}}},
      {"every type hidden",
       everything("Hide"),
       {{"QZ_Eqn97", 2}, {"QZ_Eqn98", 2}},
       0,
       {hiddenPropagation, hiddenPropagation}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    expectSites(row.c, row.problems);
    for (const auto& [name, n] : row.counts) EXPECT_EQ(count(name), n) << name;
    if (row.perSiteBlock) {
      EXPECT_EQ(inGroup(136), row.perSiteBlock);
    }
  }
}

// The double-bond equations: 1 + |TDBSEG|·|SITES|·|SITESEGATTS less SSFLOW| + |SITES|·|TDBSEG| when
// both sets hold an element. A segment whose reaction is off is reported once, at registration; without
// a segment nothing is reported.
TEST_F(ZieglerNattaSiteBlockTest, DoubleBondsAndTheirReport) {
  Case c;
  c.tdb = "STDB";
  c.sites = 3;
  c.reactions["TDB-POLY"] = "Yes";
  c.polyAtt.insert(c.polyAtt.end(), {"ASEFLOW", "DSSFLOW"});
  expectSites(c);
  EXPECT_EQ(inGroup(137), 1u + 1 * 3 * 4 + 3 * 1);

  c.reactions["TDB-POLY"] = "No";
  const Names problems = run(c);
  ASSERT_NE(model, nullptr);
  ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
  EXPECT_NE(problems.front().find("TDB"), std::string::npos);
  EXPECT_NE(problems.front().find("\"TDB-POLY\""), std::string::npos);
  EXPECT_EQ(inGroup(137), 0u);
  EXPECT_EQ(tekmo::crossCheck(equations(), model), Names{});

  c.tdb.clear();
  EXPECT_EQ(run(c), Names{});
  EXPECT_EQ(inGroup(137), 0u);
}

// The site third moment reads the live second moment: "STMOM" without "LSSMOM" skips QZ_Eqn96 at each
// site (each miss recorded) and registration reports once, naming both; with both nothing is reported.
TEST_F(ZieglerNattaSiteBlockTest, ThirdMomentWithoutLiveSecond) {
  struct Row {
    Names added;
    size_t reports, stated;  // errors in STMOM; QZ_Eqn96 instances over the two sites
  };
  const Row rows[] = {{{"STMOM"}, 1, 0}, {{"STMOM", "LSSMOM"}, 0, 2}, {{}, 0, 0}};
  for (const Row& row : rows) {
    SCOPED_TRACE(testing::PrintToString(row.added));
    Case c;
    c.polyAtt.insert(c.polyAtt.end(), row.added.begin(), row.added.end());
    const Names problems = run(c);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(tekmo::crossCheck(equations(), model), Names{});
    EXPECT_EQ(count("QZ_Eqn96"), row.stated);
    const Names reports = problemsWith("error in STMOM: ");
    ASSERT_EQ(reports.size(), row.reports) << testing::PrintToString(problems);
    if (row.reports) {
      EXPECT_NE(reports[0].find("\"LSSMOM\""), std::string::npos) << reports[0];
      EXPECT_EQ(problemsWith("the polymer attribute \"LSSMOM\"").size(), problems.size() - 1)
          << testing::PrintToString(problems);
    } else {
      EXPECT_EQ(problems, Names{});
    }
  }
}

// An attribute the rows read but the selection leaves out: every statement naming it is skipped by
// both interpreters, and each skip recorded. With only SSFLOW of the site-segment attributes, no
// equation sets the other rates of the double-bond segment, while its SSFLOW rate is stated.
TEST_F(ZieglerNattaSiteBlockTest, AttributesNotSelected) {
  struct Row {
    const char* left;
    Names skipped;
  };
  const Row rows[] = {{"LSEFLOW", {"QZ_Eqn87", "QZ_Eqn88"}},
                      {"LSSFLOW", {"QZ_Eqn89", "QZ_Eqn90", "QZ_Eqn95"}},
                      {"SSFLOW", {"QZ_Eqn90", "QZ_Eqn91", "QZ_Eqn95"}},
                      {"SZMOM", {"QZ_Eqn94", "QZ_Eqn95"}},
                      {"SSMOM", {"QZ_Eqn95"}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.left);
    Case c;
    c.polyAtt.erase(std::find(c.polyAtt.begin(), c.polyAtt.end(), row.left));
    run(c);
    ASSERT_NE(model, nullptr);
    EXPECT_FALSE(problemsWith(row.left).empty());
    EXPECT_EQ(tekmo::crossCheck(equations(), model), Names{});
    for (const std::string& name : row.skipped) EXPECT_EQ(count(name), 0u) << name;
    EXPECT_EQ(count("QZ_Eqn86"), 4u);
  }

  Case c;
  c.tdb = "STDB";
  c.reactions["TDB-POLY"] = "Yes";
  c.polyAtt = {"SSFLOW", "SZMOM", "SSMOM"};
  run(c);
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(tekmo::crossCheck(equations(), model), Names{});
  EXPECT_EQ(count("QZ_Eqn102"), 0u);
  EXPECT_EQ(count("QZ_Eqn103"), 2u);
}

// The end-group fraction and FTDBS call by call; the fraction and the mass rate at their solutions.
TEST_F(ZieglerNattaSiteBlockTest, CallsAndResiduals) {
  Case c;
  c.tdb = "STDB";
  c.reactions["TDB-POLY"] = "Yes";
  expectSites(c);
  using K = tekmo::PrefixNode::Kind;
  const auto shape = [](const tekmo::StatedEquation& eq) {
    std::string s;
    for (const tekmo::PrefixNode& n : eq.nodes)
      s += (n.kind == K::Op     ? "o" + std::to_string(n.code)
            : n.kind == K::Real ? std::string("d")
                                : "v") +
           " ";
    return s;
  };
  EXPECT_EQ(shape(first("QZ_Eqn92")), "o20 v o22 v o19 d o44 v v o0 ");
  EXPECT_EQ(first("QZ_Eqn92").nodes[5].real, 1e-12);
  // Two sites: the segment flows of the one segment at each, then the zeroth moments.
  EXPECT_EQ(shape(first("QZ_Eqn101")), "o20 v o22 o21 o44 v v o0 v o21 o44 v v o0 v ");

  struct Point {
    double a, b, feg;
  };
  for (const Point& at : {Point{0.3, 0.1, 0.7499999999981249}, Point{0, 0, 0}}) {
    setValue(model->MU0.Find("A", 1), at.a);
    setValue(model->MU0.Find("B", 1), at.b);
    setValue(model->FEG.Find("A", 1), at.feg);
    const tekmo::Evaluation r = tekmo::residualOf(equations(), positionOf("QZ_Eqn92"));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, 0.0) << at.a;
  }

  auto* mws = dynamic_cast<QZ_ARRAY_S<QZ_MOLWEIGHT>*>(model->MWS.ExternalLink());
  auto* ri = dynamic_cast<QZ_ARRAY_S<QZ_REACTION_MASS>*>(model->RI.ExternalLink());
  ASSERT_NE(mws, nullptr);
  ASSERT_NE(ri, nullptr);
  setValue(mws->Find("CAT"), 28.5);
  setValue(model->RATES.Find("CAT"), -0.25);
  setValue(ri->Find("CAT"), -7.125);
  const tekmo::Evaluation r = tekmo::residualOf(equations(), positionOf("QZ_Eqn104"));
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.value, 0.0);
}

}  // namespace
