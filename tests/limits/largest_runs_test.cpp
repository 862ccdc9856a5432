// The largest runs the limits allow, each with a mistake a user makes (the reactor's length freed), so
// that it also walks its programs for the setting to name: each ends as it ends at a small size, within
// a bound on its address space well above what it takes (under 2 GB). A run whose memory grows faster
// than what its equations state ends at the bound, killed or out of memory. Its processor time is not
// held to tekmo's minute here, where a slow or busy machine would pass it: limits_bench measures each
// run beside a reference.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/limit_cases.h"
#include "tests/tekmo/run_tekmo.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name
using nlohmann::json;

constexpr const char* kLargestBound = "ulimit -v 3000000;";
constexpr const char* kLengthFreed = "L.SPEC=Free leaves L stated by no equation";

void expectEndsWithItsProblem(const std::vector<std::string>& words) {
  const Result r = tekmo(words, kLargestBound);
  EXPECT_EQ(r.status, 1) << r.err.substr(0, 400);
  EXPECT_TRUE(contains(r.err, kLengthFreed)) << r.err.substr(0, 400);
}

std::vector<std::string> withProblem(const std::string& file, json c) {
  c["set"]["L.SPEC"] = "Free";
  return {"run", "VORTA3", "--case", writeFile(file + ".json", c.dump()), "--summary"};
}

// The DIERS profile states each segment's volume as a sum over the segments below it: some 45
// million terms at the most segments a run takes.
TEST(TekmoLargestRuns, TheDiersProfileAtTheMostSegments) {
  expectEndsWithItsProblem({"run", "VORTA3", "--components", "A,B", "--set", "DISENGSWT=Yes", "--set",
                            "DISENGAGEMENT=DIERS Bubbly Morris", "--set", "ALPHA_CALC=Initialize", "--set",
                            "SEGS=3000", "--connect", "IN_F=F1", "--connect", "OUT_P=P1", "--set",
                            "L.SPEC=Free", "--summary"});
}

// The most monomers at the most sites their product allows: the largest polymer run.
TEST(TekmoLargestRuns, ZieglerNattaAtTheMostMonomersTimesSites) {
  expectEndsWithItsProblem(withProblem("zn_50_by_20", limitcases::zieglerNatta(50, 1, 20)));
}

// A configuration of the most reactions a list takes, of the costliest class.
TEST(TekmoLargestRuns, TheMostCustomReactions) {
  expectEndsWithItsProblem(withProblem("custom_4000", limitcases::ofClass("Custom", 4000)));
}

// Reactions of the costliest class beside the DIERS profile at the most segments, with a problem
// (budget_test.cpp runs 1400 of them without one).
TEST(TekmoLargestRuns, TheMostCustomReactionsBesideTheDiersProfile) {
  expectEndsWithItsProblem(withProblem(
      "custom_1305_segs_3000", limitcases::withDiersProfile(limitcases::ofClass("Custom", 1305), 3000)));
}

// The most power-law reactions beside the profile at the most segments: a configuration's reactions
// are costed by the costliest class it holds.
TEST(TekmoLargestRuns, TheMostPowerLawReactionsBesideTheDiersProfile) {
  expectEndsWithItsProblem(withProblem("power_law_2700_segs_3000",
                                       limitcases::withDiersProfile(limitcases::powerLaw(2700), 3000)));
}

// The most reaction configurations beside the profile at the most segments: each configuration takes
// a share of its own beside its reactions'.
TEST(TekmoLargestRuns, TheMostConfigurationsBesideTheDiersProfile) {
  expectEndsWithItsProblem(
      withProblem("configurations_1000_segs_3000",
                  limitcases::withDiersProfile(limitcases::powerLaw(1, 1, 1, 1000), 3000)));
}

// With the most components, the most of what grows with them: configurations, and the reactions of
// the classes whose terms or derivatives do. With the most components too, the most reactions of the
// classes whose terms do not grow with them: each reaction's custom links stand under a gate of its
// class, and with a problem, the walk that finds the deciding settings reads their tests, and nothing
// under them it could name no switch for. One test per run, so that they run side by side.
// Each case is made in the test that runs it: the list is read as every test process starts.
struct BesideTheMostComponents {
  const char* file;
  json (*make)();
};

void PrintTo(const BesideTheMostComponents& run, std::ostream* os) { *os << run.file; }

constexpr BesideTheMostComponents kBesideTheMostComponents[] = {
    {"configurations_117_components_1000", [] { return limitcases::powerLaw(1, 1, 1, 117); }},
    {"lhhw_585_components_1000", [] { return limitcases::ofClass("LHHW", 585); }},
    {"equilibrium_280_components_1000", [] { return limitcases::ofClass("Equil", 280); }},
    {"custom_17_components_1000", [] { return limitcases::ofClass("Custom", 17); }},
    {"power_law_4000_components_1000", [] { return limitcases::powerLaw(4000); }},
    {"glhhw_4000_components_1000", [] { return limitcases::ofClass("GLHHW", 4000); }},
};

class TheMostComponents : public testing::TestWithParam<BesideTheMostComponents> {};

TEST_P(TheMostComponents, Beside) {
  const BesideTheMostComponents& run = GetParam();
  expectEndsWithItsProblem(withProblem(run.file, limitcases::withComponents(run.make(), 1000)));
}

INSTANTIATE_TEST_SUITE_P(TekmoLargestRuns, TheMostComponents, testing::ValuesIn(kBesideTheMostComponents),
                         [](const testing::TestParamInfo<BesideTheMostComponents>& info) {
                           return std::string(info.param.file);
                         });

// The most polymer segments beside the profile at the most segments: with disengagement on, their
// share grows with their square. Segments no monomer forms are the run's problem (a free-radical run
// of more segments than its monomers always has it).
TEST(TekmoLargestRuns, ThePolymerSegmentsBesideTheDiersProfile) {
  const Result r = tekmo(withProblem("fr_segments_2400_segs_3000",
                                     limitcases::withDiersProfile(limitcases::freeRadical(2, 2400), 3000)),
                         kLargestBound);
  EXPECT_EQ(r.status, 1) << r.err.substr(0, 400);
  EXPECT_TRUE(contains(r.err, "are formed by no monomer of the free-radical structure"))
      << r.err.substr(0, 400);
}

// The most polymer segments, printed whole: one residual of the disengagement sums over the segments
// within a sum over them, and prints to over 200 MB, which must go out as it is made.
TEST(TekmoLargestRuns, ThePolymerSegmentsPrintedWhole) {
  json c = limitcases::freeRadical(2, 4000);
  c["set"]["VALIDPHASES"] = "Vapor-Liquid";
  c["set"]["DISENGSWT"] = "Yes";
  for (const char* output : {"--json", "--equations"}) {
    const Result r = tekmo({"run", "VORTA3", "--case", writeFile("fr_segments_4000.json", c.dump()), output},
                           kLargestBound, "/dev/null");
    EXPECT_EQ(r.status, 1) << output << ": " << r.err.substr(0, 400);
    EXPECT_TRUE(contains(r.err, "are formed by no monomer of the free-radical structure"))
        << output << ": " << r.err.substr(0, 400);
  }
}

// The most sites the profile at the most segments leaves the most monomers: the largest polymer run
// beside it.
TEST(TekmoLargestRuns, ZieglerNattaAtTheMostMonomersBesideTheDiersProfile) {
  expectEndsWithItsProblem(withProblem(
      "zn_50_by_8_segs_3000", limitcases::withDiersProfile(limitcases::zieglerNatta(50, 1, 8), 3000)));
}

}  // namespace
