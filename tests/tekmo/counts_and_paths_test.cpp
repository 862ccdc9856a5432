// The reactor as a user runs it: counts far beyond what a range may hold, and the assignments of
// objects that went in an earlier pass of the assignments.
#include <sstream>

#include "tests/tekmo/run_tekmo.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

std::vector<std::string> linesOf(const std::string& text, const std::string& start) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (line.rfind(start, 0) == 0) out.push_back(line);
  return out;
}

TEST(TekmoCounts, ACountBeyondTheSetBoundIsOneProblemAndTheRunGoesOn) {
  // Counts with a limit of their own are refused before the run (tests/limits/kinetics_limits_test.cpp).
  for (const char* count : {"NRID", "NRUTOT"}) {
    SCOPED_TRACE(count);
    const Result r = tekmo({"run", "VORTA3", "--set", std::string(count) + "=2147483647", "--summary"});
    EXPECT_EQ(r.status, 1);
    const auto problems = linesOf(r.err, "tekmo: problem: ");
    ASSERT_EQ(problems.size(), 1u) << r.err;
    EXPECT_TRUE(contains(problems[0], "= 2147483647 is more than the set bound of 10000000")) << problems[0];
    EXPECT_TRUE(contains(r.out, "1 problem")) << r.out;
  }
}

TEST(TekmoPaths, AssignmentsKeepTheObjectThatMadeThem) {
  // The two-phase flash element of the first pass goes when the phases change; the reaction
  // configuration model may take its place in memory. With reactions disabled the configuration
  // counted needs no name. The liquid's fractions sum to one: a component to sum.
  const Result r = tekmo({"run", "VORTA3", "--components", "A", "--set", "VALIDPHASES=Liquid-Only", "--set",
                          "DISABLEREACS=Yes", "--set", "NRXNCFG=1", "--assignments"});
  EXPECT_EQ(r.status, 0) << r.err;
  const auto configuration = linesOf(r.out, "IRXNCFGMODEL(1): ");
  for (const std::string& line : configuration)
    for (const char* flash : {"GLOBALFLASHBASIS", "FLASHBASIS", "VFR.", "EFFTYPE"})
      EXPECT_FALSE(contains(line, flash)) << line;
}

}  // namespace
