// The counts, lists and names a user gives the kinetics: each at its limit is taken (the reactor's
// counts run; a list at its limit passes to the checks after the limits), one past it is refused before
// anything is applied, in one line that names what the user wrote and the limit.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "tests/support/limit_cases.h"
#include "tests/tekmo/run_tekmo.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name
using nlohmann::json;

std::string texts(const std::string& stem, int count) {
  std::string out;
  for (int i = 1; i <= count; ++i) out += stem + std::to_string(i) + "\"";
  return out;
}

json names(const std::string& stem, int count) {
  json out = json::array();
  for (int i = 1; i <= count; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

json structure(const char* name, const char* type, json set) {
  return {{"name", name}, {"type", type}, {"set", std::move(set)}};
}

// A reactor run with every count at its limit, or the one count given past it. Its reactions are
// disabled, so the configurations it counts need no names (a run that reads them names each).
json reactorCase(int past = 0, const std::string& count = "") {
  auto at = [&](const std::string& name, int most) { return name == count ? most + past : most; };
  json c = {
      {"components", {"A", "B", std::string(256, 'C')}},
      {"componentOptions", {{"SEGMENTS", names("S", at("SEGMENTS", 4000))}}},
      {"set",
       {{"DISABLEREACS", "Yes"},
        {"NRXNCFG", at("NRXNCFG", 1000)},
        {"NURID", at("NURID", 1000)},
        {"SEGS", at("SEGS", 3000)},
        {"NSITES", at("NSITES", 100)}}},
      {"globalStructures",
       {structure("CFG", "KOBRXNCFG",
                  limitcases::placesNamed({{"NCLS", at("NCLS", 5000)}, {"NCONCTYPE", at("NCONCTYPE", 5000)}})),
        structure("ZN", "ZNGLOBAL", {{"NMON", at("NMON", 50)}, {"NCAT", at("NCAT", 50)}}),
        structure("FR", "FRGLOBAL2", {{"NMON", at("FR NMON", 50)}, {"NINI", at("NINI", 50)}})}}};
  return c;
}

std::vector<std::string> kineticsRun(const std::string& file, const json& c) {
  return {"run", "VORTA3", "--case", writeFile(file + ".json", c.dump()), "--summary"};
}

TEST(TekmoKineticsLimits, EveryCountAtItsLimitRuns) {
  const Result r = tekmo(kineticsRun("at_limits", reactorCase()));
  EXPECT_EQ(r.status, 0) << r.err.substr(0, 400);
}

// A list at its limit, written as a range, passes the limits to the next check, which refuses it (exit
// 2) for what it is, not for its size: the test library's unit makes its index sets again in its
// assignments, whatever a user gives. (The unit runs square: a component for its fractions to sum over,
// its temperature and what its vessel's routine reads given.)
TEST(TekmoKineticsLimits, AListAtItsLimitPassesTheLimitsToTheNextCheck) {
  const Result list = tekmo(
      squareTank({"run", "TESTLIB", "--components", "A", "--set", "QZ_PVAP_SET1=1\":4000\"", "--summary"}));
  EXPECT_EQ(list.status, 2) << list.err;
  EXPECT_TRUE(contains(list.err, "QZ_PVAP_SET1 1\":4000\" is made again by the run")) << list.err;
  EXPECT_FALSE(contains(list.err, "are taken")) << list.err;
}

// A run with a problem at a count's limit ends as the clean run of its size does: the equilibria of one
// configuration of 4000 reactions all state the reactor's composition, so the run is over-determined,
// and it names the setting that decides the surplus. A search for that setting that grows faster than
// the run (one did, with the square of the run's values, and did not end in 15 minutes) ends at the
// tests' hour (exit 2); limits_bench holds the run's processor time beside a reference.
TEST(TekmoKineticsLimits, ARunWithAProblemAtALimitNamesTheSettingThatDecidesIt) {
  const Result r = tekmo(kineticsRun("problem_at_limit", limitcases::ofClass("Equil", 4000)));
  EXPECT_EQ(r.status, 1) << r.err.substr(0, 400);
  EXPECT_TRUE(contains(r.err, "3998 equations too many state")) << r.err.substr(0, 400);
  EXPECT_TRUE(contains(r.err, "while CFG1.CLSPARAM(1).EQUIL(1).USECONCPRODUCT is true"))
      << r.err.substr(0, 400);
}

// A configuration of power-law reactions each made custom by its own class.
json madeCustom(json c, int reactions) {
  json& cfg = c["globalStructures"][0]["set"];
  for (int i = 1; i <= reactions; ++i) cfg["RXNPARAM(\"R" + std::to_string(i) + "\").RXNCLASS"] = "Custom";
  return c;
}

TEST(TekmoKineticsLimits, OnePastALimitIsRefusedInTheUsersWords) {
  const std::string longName(257, 'C');
  const json reactions = {
      {"components", {"A", "B"}},
      {"globalStructures", {structure("CFG", "KOBRXNCFG", {{"RXNSET", texts("R", 4001)}})}}};
  const struct {
    std::vector<std::string> words;
    std::string message;  // part of the one line on stderr
  } cases[] = {
      {kineticsRun("nmon", reactorCase(1, "NMON")),
       "NMON of \"ZN\": 51 is more than the 50 monomers a run takes"},
      {kineticsRun("fr_nmon", reactorCase(2147483647 - 50, "FR NMON")),
       "NMON of \"FR\": 2147483647 is more than the 50 monomers a run takes"},
      {kineticsRun("ncat", reactorCase(1, "NCAT")),
       "NCAT of \"ZN\": 51 is more than the 50 catalysts a run takes"},
      {kineticsRun("nrxncfg", reactorCase(1, "NRXNCFG")),
       "NRXNCFG: 1001 is more than the 1000 reaction configurations a run takes"},
      {kineticsRun("nurid", reactorCase(99000, "NURID")),
       "NURID: 100000 is more than the 1000 user reaction IDs a run takes"},
      {kineticsRun("ncls", reactorCase(1, "NCLS")),
       "NCLS of \"CFG\": 5001 is more than the 5000 kinetic classes"},
      {kineticsRun("nconctype", reactorCase(995000, "NCONCTYPE")),
       "NCONCTYPE of \"CFG\": 1000000 is more than the 5000 concentration types"},
      {kineticsRun("nini", reactorCase(1, "NINI")),
       "NINI of \"FR\": 51 is more than the 50 initiators a run takes"},
      {kineticsRun("segs", reactorCase(997000, "SEGS")),
       "SEGS: 1000000 is more than the 3000 segments a run takes"},
      // The segment set a user may give in place of the count.
      {{"run", "VORTA3", "--components", "A,B", "--set", "SEGSSET=1\":3001\""},
       "3001 elements of SEGSSET: at most 3000 are taken"},
      // Each count within its limit, the kinetics over their product past what a run takes.
      {kineticsRun("nmon_sites", limitcases::zieglerNatta(50, 1, 40)),
       "NMON 50 times SITES 40 of \"P1\" makes a run past the 2 GB a run takes: lower it"},
      // Counts each within its limit whose shares of a run's memory add up past 2 GB: the segments of
      // the DIERS profile beside a configuration's reactions, and the reactions of several
      // configurations, the largest named first. A configuration's reactions count each at the cost of
      // its own class: 4000 custom reactions pass it beside the profile, or 4000 power-law ones each
      // made custom by its RXNCLASS, where 4000 power-law ones run (budget_test.cpp).
      {kineticsRun("segs_reactions", limitcases::withDiersProfile(limitcases::ofClass("Custom", 4000), 3000)),
       "the 4000 reactions of \"CFG1\" and SEGS 3000 together make a run past the 2 GB a run takes: lower "
       "one of them"},
      {kineticsRun("segs_mixed", limitcases::withDiersProfile(madeCustom(limitcases::powerLaw(4000), 4000), 3000)),
       "the 4000 reactions of \"CFG1\" and SEGS 3000 together make a run past the 2 GB a run takes: lower "
       "one of them"},
      // The polymer's segments take a share with their square where disengagement is on.
      {kineticsRun("segs_segments", limitcases::withDiersProfile(limitcases::freeRadical(2, 4000), 3000)),
       "SEGS 3000 and the 4000 polymer segments of the component-list option \"SEGMENTS\" together make a "
       "run past the 2 GB a run takes: lower one of them"},
      // The Ziegler-Natta kinetics' share grows with the cube of the monomers and with the sites.
      {kineticsRun("segs_zn", limitcases::withDiersProfile(limitcases::zieglerNatta(50, 1, 20), 3000)),
       "NMON 50 times SITES 20 of \"P1\" and SEGS 3000 together make a run past the 2 GB a run takes: lower "
       "one of them"},
      // Each configuration takes a share of its own: 1000 of four reactions each pass it beside the
      // profile, where 1000 of two reactions run (budget_test.cpp).
      {kineticsRun("segs_configurations",
               limitcases::withDiersProfile(limitcases::powerLaw(4, 1, 1, 1000), 3000)),
       "SEGS 3000, NRXNCFG 1000 and 891 more such counts together make a run past the 2 GB a run takes: "
       "lower "
       "one of them"},
      // With the components: a configuration's stoichiometry entries, and the reactions of the classes
      // whose terms or derivatives grow with them, refused before the assignments make them.
      {kineticsRun("configurations_components",
               limitcases::withComponents(limitcases::powerLaw(1, 1, 1, 200), 1000)),
       "NRXNCFG 200 times the 1000 components makes a run past the 2 GB a run takes: lower it"},
      {kineticsRun("lhhw_components", limitcases::withComponents(limitcases::ofClass("LHHW", 800), 1000)),
       "the 1600 adsorption terms of LHHW reactions of \"CFG1\" times the 1000 components and the 800 LHHW "
       "reactions of \"CFG1\" times the 1000 components together make a run past the 2 GB a run takes: lower "
       "one of them"},
      {kineticsRun("custom_components",
                   limitcases::withComponents(madeCustom(limitcases::powerLaw(100), 100), 1000)),
       "the 100 custom reactions of \"CFG1\" times the 1000 components makes a run past the 2 GB a run takes: lower "
       "it"},
      {kineticsRun("configurations", limitcases::powerLaw(2200, 1, 1, 5)),
       "the 2200 reactions of \"CFG1\", the 2200 reactions of \"CFG2\" and 3 more such counts together make "
       "a run past the 2 GB a run takes: lower one of them"},
      {kineticsRun("nsites", reactorCase(1, "NSITES")),
       "NSITES: 101 is more than the 100 catalyst sites a run takes"},
      {kineticsRun("segments", reactorCase(1, "SEGMENTS")),
       "4001 elements of component-list option \"SEGMENTS\": at most 4000 are taken"},
      {kineticsRun("rxnset", reactions), "4001 elements of RXNSET of \"CFG\": at most 4000 are taken"},
      // A range counts every element it stands for.
      {withLibrary({"run", "TESTLIB", "--set", "QZ_PVAP_SET1=1\":4001\""}),
       "4001 elements of QZ_PVAP_SET1: at most 4000 are taken"},
      {withLibrary({"run", "TESTLIB", "--components", "A," + longName}),
       "is 257 bytes long: at most 256 are taken"},
  };
  for (const auto& c : cases) {
    const Result r = tekmo(c.words);
    EXPECT_EQ(r.status, 2) << c.message << "\n  got: " << r.err.substr(0, 400);
    EXPECT_TRUE(r.out.empty()) << r.out.substr(0, 200);
    EXPECT_TRUE(contains(r.err, c.message)) << c.message << "\n  got: " << r.err.substr(0, 400);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err.substr(0, 400);
  }
}

}  // namespace
