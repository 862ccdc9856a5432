// A run is held to its budget, 2 GB and a minute on one core: the combinations of counts within their
// limits that once ran past it each end within a bound above it, refused before the run or stopped as
// it runs in one line that names the counts as the user gave them; those that fit run. A smaller budget
// the command line gives stops a run that fits the default one the same way. No outcome rests on the
// machine's speed: a run is given a time budget far above what it takes, and no bound on its
// processor time, unless its time budget is what is tested.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/limit_cases.h"
#include "tests/tekmo/run_tekmo.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name
using nlohmann::json;

constexpr const char* kBound = "ulimit -v 2800000;";
// Far above what any run here takes, on however slow a machine.
constexpr const char* kNoTimeBudget = "100000";

std::vector<std::string> runCase(const std::string& file, const json& c, const char* seconds = kNoTimeBudget) {
  return {"run", "VORTA3", "--case", writeFile(file + ".json", c.dump()), "--summary", "--time-budget", seconds};
}

// Refused before the run (the counts' prices) or stopped as it runs (the budget): one line, status 2,
// naming the counts as the user gave them. The prices count what a run holds at the least: past them
// it surely does not fit; what they let through and does not fit (custom reactions with their
// variables beside the profile or the components, LHHW reactions just past what fits beside the
// components) is stopped.
TEST(TekmoBudget, CountsThatPassedItAreRefusedOrStoppedInOneLine) {
  json segsSet = limitcases::withDiersProfile(limitcases::ofClass("Custom", 4000), 2);
  segsSet["set"]["SEGSSET"] = "1\":3000\"";
  json liquidSegments = limitcases::freeRadical(2, 4000);
  liquidSegments["set"]["DISENGSWT"] = "Yes";
  liquidSegments["globalStructures"].push_back(limitcases::ofClass("LHHW", 4000)["globalStructures"][0]);
  liquidSegments["set"]["NRXNCFG"] = 1;
  // The reactions' components beside the polymer's: a path to a component the run lacks is refused first.
  liquidSegments["components"].push_back("A");
  liquidSegments["components"].push_back("B");
  liquidSegments["set"]["IRXNCFG(1)"] = "CFG1";
  json lhhwTerms = limitcases::lhhw(5000), glhhwTerms = limitcases::glhhwTerms(5000);
  // The reactor's polymer attributes by segment and site are made as the settings are applied, before
  // any count is priced: the stop names the component-list options as given.
  json sitesSegments = limitcases::zieglerNatta(2, 1, 100);
  sitesSegments["componentOptions"]["SEGMENTS"] = limitcases::numbered("S", 4000);
  const struct {
    const char* file;
    json c;
    std::string named;  // part of the one line
  } cases[] = {
      {"rxnclass_custom", limitcases::madeCustom(limitcases::powerLaw(4000, 1, 1, 2)),
       "the 4000 reactions of \"CFG1\" and the 4000 reactions of \"CFG2\""},
      {"segsset_custom", segsSet, "the 4000 reactions of \"CFG1\" and the 3000 segments of SEGSSET"},
      {"liquid_segments_lhhw", liquidSegments,
       "the 4000 reactions of \"CFG1\" and the 4000 polymer segments of the component-list option "
       "\"SEGMENTS\""},
      {"zn_every_role", limitcases::everyTypeOn(limitcases::zieglerNatta(50, 50, 20), 50),
       "the 50000 rates of \"ACT-MON\" (SITES 20 times NCAT 50 times NMON 50) of \"P1\""},
      {"zn_sites_segments", sitesSegments,
       "the 4000 elements of the component-list option \"SEGMENTS\", SITES 100"},
      {"ncls_11_configurations", limitcases::withConfigurations(limitcases::powerLaw(1, 5000), 11),
       "NCLS 5000 of \"CFG"},
      {"nurid_100", limitcases::withComponents(limitcases::userReactions(100), 1000),
       "NURID 100 times the 1000 components"},
      {"nr", limitcases::withComponents(limitcases::userReactions(1, 5000), 1000),
       "the 5000 reactions of the user reactions times the 1000 components"},
      {"nadsterm_lhhw", limitcases::withComponents(lhhwTerms, 1000),
       "adsorption terms of LHHW reactions of \"CFG1\" times the 1000 components"},
      {"nadsterm_glhhw", limitcases::withComponents(glhhwTerms, 1000),
       "the 5000 adsorption terms of GLHHW sub-classes"},
      {"nconctype", limitcases::withComponents(limitcases::powerLaw(2, 1, 5000), 1000),
       "NCONCTYPE 5000 of \"CFG1\" times the 1000 components"},
      // Let through by the prices (2192 MB), stopped as they run.
      {"custom_2500_segs_3000", limitcases::withDiersProfile(limitcases::ofClass("Custom", 2500), 3000),
       "SEGS 3000, the 2500 reactions of \"CFG1\""},
      {"lhhw_700_components_1000", limitcases::withComponents(limitcases::ofClass("LHHW", 700), 1000),
       "the 700 LHHW reactions of \"CFG1\" times the 1000 components"},
  };
  for (const auto& c : cases) {
    const Result r = tekmo(runCase(c.file, c.c), kBound);
    EXPECT_EQ(r.status, 2) << c.file << ": " << r.err.substr(0, 600);
    EXPECT_TRUE(contains(r.err, c.named)) << c.file << ": " << r.err.substr(0, 600);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << c.file << ": " << r.err.substr(0, 600);
  }
}

// What fits is not refused: configurations no reference names state nothing, and a Ziegler-Natta
// structure's monomers times its sites are priced by what its kinetics state (20 times 51 takes some
// 400 MB); every reaction type at 50 monomers and 20 sites fits as well. Beside the DIERS profile at
// its most segments, reactions of each class up to 1.7 to 1.9 GB run (4000 power-law reactions 1915
// MB, 2200 made custom by their class 1890 MB, 1000 configurations of two reactions 1864 MB), and
// beside 1000 components 21 custom reactions (1915 MB), 606 LHHW reactions (1840 MB) and 50 user
// reaction IDs (1915 MB): each a run the prices once refused, now that they count what a run holds at
// the least.
// Each case is made in the test that runs it: the list is read as every test process starts.
struct FittingRun {
  const char* file;
  json (*make)();
};

void PrintTo(const FittingRun& run, std::ostream* os) { *os << run.file; }

constexpr FittingRun kFittingRuns[] = {
    {"unreferenced_custom",
     [] { return limitcases::unreferenced(limitcases::withConfigurations(limitcases::ofClass("Custom", 2100), 2)); }},
    {"zn_20_by_51", [] { return limitcases::zieglerNatta(20, 1, 51); }},
    {"zn_every_type", [] { return limitcases::everyTypeOn(limitcases::zieglerNatta(50, 1, 20)); }},
    {"custom_1400_segs_3000", [] { return limitcases::withDiersProfile(limitcases::ofClass("Custom", 1400), 3000); }},
    {"lhhw_1670_segs_3000", [] { return limitcases::withDiersProfile(limitcases::ofClass("LHHW", 1670), 3000); }},
    {"equilibrium_1900_segs_3000",
     [] { return limitcases::withDiersProfile(limitcases::ofClass("Equil", 1900), 3000); }},
    {"equilibrium_1990_segs_3000",
     [] { return limitcases::withDiersProfile(limitcases::ofClass("Equil", 1990), 3000); }},
    {"custom_18_components_1000", [] { return limitcases::withComponents(limitcases::ofClass("Custom", 18), 1000); }},
    {"power_law_4000_segs_3000", [] { return limitcases::withDiersProfile(limitcases::powerLaw(4000), 3000); }},
    {"made_custom_2200_segs_3000",
     [] { return limitcases::withDiersProfile(limitcases::madeCustom(limitcases::powerLaw(2200)), 3000); }},
    {"configurations_1000_of_2_segs_3000",
     [] { return limitcases::withDiersProfile(limitcases::powerLaw(2, 1, 1, 1000), 3000); }},
    {"lhhw_606_components_1000", [] { return limitcases::withComponents(limitcases::ofClass("LHHW", 606), 1000); }},
    {"custom_21_components_1000", [] { return limitcases::withComponents(limitcases::ofClass("Custom", 21), 1000); }},
    {"nurid_50_components_1000", [] { return limitcases::withComponents(limitcases::userReactions(50), 1000); }},
};

// One test per run, so that they run side by side.
class RunsThatFit : public testing::TestWithParam<FittingRun> {};

TEST_P(RunsThatFit, Run) {
  const FittingRun& c = GetParam();
  const Result r = tekmo(runCase(c.file, c.make()), kBound);
  EXPECT_NE(r.status, 2) << c.file << ": " << r.err.substr(0, 600);
  EXPECT_TRUE(r.status == 0 || r.status == 1) << c.file << ": " << r.err.substr(0, 600);
  EXPECT_FALSE(contains(r.err, "out of memory")) << c.file << ": " << r.err.substr(0, 600);
}

INSTANTIATE_TEST_SUITE_P(TekmoBudget, RunsThatFit, testing::ValuesIn(kFittingRuns),
                         [](const testing::TestParamInfo<FittingRun>& info) { return std::string(info.param.file); });

// A budget the command line gives: a run past it is stopped in one line naming the counts it priced,
// the largest first, or those the settings give where none is priced; the prices before the run are
// held to it as well; processor time alike.
TEST(TekmoBudget, ABudgetGivenHoldsTheRun) {
  const auto run = [](const std::string& file, const json& c, std::vector<std::string> budget) {
    const bool timed = std::find(budget.begin(), budget.end(), "--time-budget") != budget.end();
    std::vector<std::string> words = runCase(file, c, timed ? budget.back().c_str() : kNoTimeBudget);
    if (!timed) words.insert(words.end(), budget.begin(), budget.end());
    return tekmo(words, kBound);
  };
  const json powerLaw = limitcases::powerLaw(2000);
  json catalystSites = limitcases::zieglerNatta(2, 50, 100);
  catalystSites["globalStructures"][0]["set"]["REACTION(\"ACT-SPON\")"] = "Yes";
  const struct {
    Result r;
    std::string line;  // part of the one line
  } cases[] = {
      {run("user_ids", limitcases::withComponents(limitcases::userReactions(10), 300),
           {"--memory-budget", "95"}),
       ": NURID 10 times the 300 components"},
      {run("components", limitcases::withComponents(json{{"components", {"A"}}}, 1000),
           {"--memory-budget=60"}),
       "the run passed the 60 MB it may hold while "},
      {run("power_law", powerLaw, {"--memory-budget", "350"}),
       "the 2000 reactions of \"CFG1\" makes a run past the 350 MB the run may hold: lower it"},
      {run("power_law_timed", powerLaw, {"--time-budget", "1"}),
       "the run passed the 1 s of processor time it may take while "},
      // The settings of 4000 custom reactions take seconds to apply, and the time is looked at
      // throughout: the stop names the counts, where the alarm's backstop would name none.
      {run("custom_timed", limitcases::ofClass("Custom", 4000), {"--time-budget", "2"}),
       "the run passed the 2 s of processor time it may take while "},
      // A type's rates are the product of the counts the user gave, named as given.
      {run("catalyst_sites", catalystSites, {"--memory-budget", "40"}),
       "the 5000 rates of \"ACT-SPON\" (SITES 100 times NCAT 50) of \"P1\" makes a run past the 40 MB the run "
       "may hold: lower it"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.r.status, 2) << c.line << "\n  got: " << c.r.err.substr(0, 600);
    EXPECT_TRUE(contains(c.r.err, c.line)) << c.line << "\n  got: " << c.r.err.substr(0, 600);
    EXPECT_EQ(std::count(c.r.err.begin(), c.r.err.end(), '\n'), 1) << c.r.err.substr(0, 600);
  }
  EXPECT_TRUE(contains(cases[0].r.err, "tekmo: the run passed the 95 MB it may hold while "))
      << cases[0].r.err;
  EXPECT_TRUE(
      contains(cases[1].r.err, "the 1000 components size it: lower them, or give --memory-budget more"))
      << cases[1].r.err;
  // A time budget passes at whatever step the machine's speed reaches by then: before the reactions are
  // priced, the stop names the configuration's count as the settings give it (the 2000 elements of a
  // stoichiometry's ACTIVERXN), after, its reactions; either way the count of "CFG1" the user gave.
  const auto namesTheReactions = [](const char* count) {
    return std::regex(std::string("the ") + count + " (reactions|elements of .*) of \"CFG1\"");
  };
  EXPECT_TRUE(std::regex_search(cases[3].r.err, namesTheReactions("2000"))) << cases[3].r.err;
  EXPECT_TRUE(contains(cases[3].r.err, "or give --time-budget more")) << cases[3].r.err;
  EXPECT_TRUE(std::regex_search(cases[4].r.err, namesTheReactions("4000"))) << cases[4].r.err;
  EXPECT_TRUE(contains(cases[4].r.err, "or give --time-budget more")) << cases[4].r.err;

  for (const char* wrong : {"0", "x", "1e3", "-5"}) {
    const Result r = tekmo({"run", "VORTA3", "--memory-budget", wrong});
    EXPECT_EQ(r.status, 2) << wrong;
    EXPECT_TRUE(contains(
        r.err, "--memory-budget \"" + std::string(wrong) + "\": give a whole number of MB from 1 to"))
        << r.err;
  }
}

// A budget below what tekmo holds as the run begins (the program, the model library, the settings
// read) is no count's doing: the line says to give more, and giving more runs.
TEST(TekmoBudget, ABudgetBelowWhatTekmoHoldsAtTheStartSaysToGiveMore) {
  const std::string file = writeFile("below_start.json", limitcases::powerLaw(2).dump());
  const Result r = tekmo(
      {"run", "VORTA3", "--case", file, "--summary", "--memory-budget", "1", "--time-budget", kNoTimeBudget}, kBound);
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_TRUE(std::regex_match(r.err, std::regex("tekmo: the 1 MB the run may hold is less than the [0-9]+ MB "
                                                 "tekmo holds as the run begins: give --memory-budget more\n")))
      << r.err;
  const Result more = tekmo(
      {"run", "VORTA3", "--case", file, "--summary", "--memory-budget", "200", "--time-budget", kNoTimeBudget}, kBound);
  EXPECT_EQ(more.status, 0) << more.err;
}

}  // namespace
