// The user-reaction element's statements held against their rows
// (tests/data/userreaction_statements.tsv) in the pass the run counts, and what they leave under the
// options that steer them: the phase flag of a stirred tank without flash, the heat specifications,
// the option KBASE, the reaction and work-array counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/reactions/userreaction_case.h"

namespace {

using userreaction::element;
using userreaction::UserReactionTest;
using Lines = std::vector<std::string>;

// The recorded lines of statement n.
Lines numbered(const Lines& lines, int n) {
  Lines out;
  const std::string head = std::to_string(n) + " ";
  for (const std::string& l : lines)
    if (l.rfind(head, 0) == 0) out.push_back(l);
  return out;
}

using UserReactionAssignments = UserReactionTest;

// The sample: a column stage with two reactions over three components, no work arrays, no KBASE.
TEST_F(UserReactionAssignments, TheSampleRunsEveryStatementAsItsRowSays) {
  tekmo::Settings s = userreaction::sample();
  layer::put(s.values, "BLOCKID", "B1");
  run(s);
  EXPECT_EQ(report.problems, Lines{});
  Lines reached = {"1-5",
                   "6 = set {}",
                   "7 = set {}",
                   "8 = set {}",
                   "9 = set {}",
                   "10",
                   "11 = set {1, 2}",
                   "12",
                   "13 1",
                   "13 2",
                   "14",
                   "19 = real 9726.85",
                   "20 = real -253.15"};
  for (int n : {21, 22})
    for (const char* c : {"\"A\"", "\"B\"", "\"C\""})
      for (const char* r : {"1", "2"}) reached.push_back(std::to_string(n) + " " + c + " " + r);
  reached.insert(reached.end(), {"23-37", "38 = integer 0", "39 1", "39 2", "40 1", "40 2", "48 1", "48 2",
                                 "6 = set {}", "7 = set {}", "8 = set {}", "9 = set {}"});
  EXPECT_EQ(settled(usr()), rows("userreaction_statements.tsv", reached));
  // The reactor's block name stands over the element's own.
  EXPECT_STREQ(usr().BLOCKID.fv().String(), "B1");
  EXPECT_EQ(usr().T.UPPER.fv().Real(), 9726.85);
  EXPECT_EQ(usr().T.LOWER.fv().Real(), -253.15);
}

// No reaction and no block values: the loops assign nothing and the sets are empty; three block
// values are fixed one by one.
TEST_F(UserReactionAssignments, CountsBuildTheLoopsAndSets) {
  struct Case {
    const char *nr, *nbrel;
    size_t reactions, values;
  };
  for (const Case& c : {Case{"0", "0", 0, 0}, Case{"2", "3", 2, 3}}) {
    SCOPED_TRACE(std::string(c.nr) + " " + c.nbrel);
    tekmo::Settings s = userreaction::sample();
    element(s, "NR", c.nr);
    element(s, "NBREL", c.nbrel);
    run(s);
    EXPECT_EQ(report.problems, Lines{});
    const Lines lines = settled(usr());
    for (int n : {13, 39, 40, 48}) EXPECT_EQ(numbered(lines, n).size(), c.reactions) << n;
    for (int n : {21, 22}) EXPECT_EQ(numbered(lines, n).size(), 3 * c.reactions) << n;
    EXPECT_EQ(numbered(lines, 15).size(), c.values);
    EXPECT_EQ(usr().RATEU.Entries().size(), c.reactions);
    EXPECT_EQ(usr().DBLKREAL.Entries().size(), c.values);
    EXPECT_EQ(numbered(lines, 16).size(), 0u);
  }
}

// The phase flag: only a stirred tank ("VORTA" in any case) without flash, at the first phase test
// that holds. The reactor hands the element its block kind, phases and flash choice; "Liquid-Liquid"
// is the reactor's value, not held against the element's valid list.
TEST_F(UserReactionAssignments, ThePhaseFlagOfAStirredTankWithoutFlash) {
  struct Case {
    const char *modtype, *phases, *doflash, *own;
    Lines flag;
  };
  const Case cases[] = {
      {"VORTA", "Vapor-Liquid", "False", nullptr, {"44 IVALIDPHASES = integer 4"}},
      {"vorta", "Vapor-Liquid", "False", nullptr, {"44 IVALIDPHASES = integer 4"}},
      {"VORTA", "Liquid-Liquid", "False", nullptr, {"43 IVALIDPHASES = integer 3"}},
      {"VORTA", "Vapor-Liquid-Liquid", "False", nullptr, {"45 IVALIDPHASES = integer 5"}},
      {"VORTA", "Liquid-Only", "False", nullptr, {"42 IVALIDPHASES = integer 2"}},
      {"VORTA", "Vapor-Liquid", "False", "Solid-Only", {}},
      {"VORTA", "Vapor-Liquid", "True", nullptr, {}},
      {"TUBARO", "Vapor-Liquid", "False", nullptr, {}},
      {"KOLVEN", "Vapor-Only", "False", nullptr, {}},
      {"DOSSEL", "Liquid-Only", "False", nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.modtype) + " " + c.phases + " " + c.doflash + " " + (c.own ? c.own : ""));
    tekmo::Settings s = userreaction::sample();
    layer::put(s.values, "MODTYPE", c.modtype);
    layer::put(s.values, "VALIDPHASES", c.phases);
    layer::put(s.values, "DOFLASH", c.doflash);
    if (c.own) element(s, "VALIDPHASES", c.own);
    run(s);
    const Lines lines = settled(usr());
    Lines flag;
    for (int n = 41; n <= 45; ++n)
      for (const std::string& l : numbered(lines, n)) flag.push_back(l);
    EXPECT_EQ(flag, c.flag);
  }
}

// The heats of reaction: exported, every QHR stays fixed and QH is not touched; otherwise QH is
// freed, and with KBASE 1 the QHR of a reaction without a user heat of reaction. KBASE is the
// integer of the component list's option: "x" gives 0, a text beyond the integers the largest.
TEST_F(UserReactionAssignments, HeatSpecificationsFollowTheExportAndKBASE) {
  struct Case {
    const char *exported, *kbase;
    int kbaseValue;
    Lines qhr;  // the specifications of QHR(1) and QHR(2) the statements 46 and 47 make
    bool qh;
  };
  const Case cases[] = {
      {"Yes", "1", 1, {}, false},
      {"No",
       "1",
       1,
       {"46 QHR(1).SPEC = specification spec 1", "47 QHR(2).SPEC = specification spec 4"},
       true},
      {"no",
       "1",
       1,
       {"46 QHR(1).SPEC = specification spec 1", "47 QHR(2).SPEC = specification spec 4"},
       true},
      {"No", "2", 2, {}, true},
      {"No", "x", 0, {}, true},
      {"No", "99999999999999999999", 2147483647, {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.exported) + " " + c.kbase);
    tekmo::Settings s = userreaction::sample();
    s.componentOptions.push_back({"KBASE", {c.kbase}});
    element(s, "ISEXPORTEDSSMODEL", c.exported);
    element(s, "USERHOR(2)", "Yes");
    run(s);
    EXPECT_EQ(report.problems, Lines{});
    const Lines lines = settled(usr());
    EXPECT_EQ(numbered(lines, 38), Lines{"38 KBASE = integer " + std::to_string(c.kbaseValue)});
    Lines qhr = numbered(lines, 46);
    for (const std::string& l : numbered(lines, 47)) qhr.push_back(l);
    EXPECT_EQ(qhr, c.qhr);
    EXPECT_EQ(numbered(lines, 48).size(), c.qh ? 2u : 0u);
    const bool freed = !c.qhr.empty();
    EXPECT_EQ(usr().QHR.FindElement(1)->SPEC.fv().Integer(), freed ? QZ_SPEC_FREE : QZ_SPEC_FIXED);
    EXPECT_EQ(usr().QHR.FindElement(2)->SPEC.fv().Integer(), QZ_SPEC_FIXED);
  }
}

}  // namespace
