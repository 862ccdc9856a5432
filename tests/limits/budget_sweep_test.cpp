// The largest runs stopped by their budget at many budgets of memory and of time, wherever the run is
// when it passes one (making objects, applying settings, in a destructor or a routine's C code): each
// stop ends in one line that names the counts, with exit status 2, never an abort or a signal; and no
// run stopped for its memory held more than the budget at any moment. The budgets are small, so that
// each run stops within a second or two.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/limit_cases.h"
#include "tests/tekmo/run_tekmo.h"

namespace budgetsweep {

using namespace tekmotest;
using nlohmann::json;

struct Stopped {
  int status = -1;  // the exit status, 128 and the signal where one ended it
  long peakKb = 0;  // the most it held, resident
  std::string err;
};

// tekmo as its own process, with the most it held: read by a small process that runs it
// (peak_memory), not by this one, whose own memory a child counts as its own.
Stopped run(const std::vector<std::string>& words) {
  const std::string peak = testing::TempDir() + "/sweep_" + std::to_string(getpid()) + "_peak.txt";
  std::remove(peak.c_str());
  const Result r =
      tekmo(words, "ulimit -v 2800000; exec " + quoted(kBin + "/peak_memory") + " " + quoted(peak), "/dev/null");
  Stopped s;
  s.status = r.status;
  s.err = r.err;
  std::istringstream(testsupport::slurp(peak)) >> s.peakKb;
  std::remove(peak.c_str());
  return s;
}

// The largest runs, each of the costliest kind of its family, written as case files: the tester's
// equilibrium case spends a minute applying its settings, in blocks taken as an equation's reads are
// noted; equilibrium reactions beside 1000 components pass 200 or 500 MB where an exception unwinding
// from the block once ended the process.
struct Case {
  std::string name, file;
  const char* output;
};

const std::vector<Case>& largestRuns() {
  static const std::vector<Case> runs = [] {
    json equilibrium = limitcases::ofClass("Equil", 4000);
    json& cfg = equilibrium["globalStructures"][0]["set"];
    cfg["NCLS"] = 5000;
    cfg["NCONCTYPE"] = 5000;
    for (int k = 1; k <= 5000; ++k) {
      cfg["ACTIVECONCTYPE(" + std::to_string(k) + ", 1)"] = "Liquid";
      cfg["ACTIVECONCTYPE(" + std::to_string(k) + ", 2)"] = "Molarity";
    }
    cfg = limitcases::placesNamed(cfg);
    json segments = limitcases::freeRadical(2, 4000);
    segments["set"]["VALIDPHASES"] = "Vapor-Liquid";
    segments["set"]["DISENGSWT"] = "Yes";
    const std::tuple<const char*, json, const char*> cases[] = {
        {"equilibrium_every_concentration_type", equilibrium, "--summary"},
        {"custom_4000", limitcases::ofClass("Custom", 4000), "--summary"},
        {"custom_1305_beside_the_profile",
         limitcases::withDiersProfile(limitcases::ofClass("Custom", 1305), 3000), "--summary"},
        {"power_law_4000_components_1000", limitcases::withComponents(limitcases::powerLaw(4000), 1000),
         "--summary"},
        {"equilibrium_280_components_1000",
         limitcases::withComponents(limitcases::ofClass("Equil", 280), 1000), "--summary"},
        {"zn_50_by_20", limitcases::zieglerNatta(50, 1, 20), "--json"},
        {"fr_segments_4000", segments, "--equations"},
    };
    std::vector<Case> out;
    for (const auto& [name, c, output] : cases)
      out.push_back({name, writeFile("sweep_" + std::string(name) + ".json", c.dump()), output});
    return out;
  }();
  return runs;
}

// One line, exit status 2, naming the counts that size the run (or, refused before it, priced).
void expectOneLineNamingCounts(const Stopped& s, const std::string& what) {
  EXPECT_EQ(s.status, 2) << what << ": " << s.err.substr(0, 600);
  EXPECT_EQ(std::count(s.err.begin(), s.err.end(), '\n'), 1) << what << ": " << s.err.substr(0, 600);
  EXPECT_EQ(s.err.rfind("tekmo: ", 0), 0u) << what << ": " << s.err.substr(0, 600);
  EXPECT_TRUE(contains(s.err, "lower")) << what << ": " << s.err.substr(0, 600);
}

// A run stopped for its memory held no more than its budget at any moment, and what tekmo holds as it
// begins beside it (the program alone: a run stopped as it begins holds as much), which making the
// stop's own line may take once the budget is lifted. The test process holds more than most budgets
// swept, so that a peak that counted it would pass them.
TEST(TekmoBudgetSweep, EveryMemoryBudgetStopsInOneLineAndIsNeverPassed) {
  const std::vector<char> held(size_t{256} << 20, 1);
  int stoppedRunning = 0;
  for (const Case& c : largestRuns()) {
    const Stopped atStart = run({"run", "VORTA3", "--case", c.file, c.output, "--memory-budget", "1"});
    EXPECT_TRUE(contains(atStart.err, "tekmo holds as the run begins: give --memory-budget more")) << atStart.err;
    for (int mb : {40, 55, 70, 85, 110, 200, 500}) {
      const std::string what = c.name + " at " + std::to_string(mb) + " MB";
      const Stopped s = run({"run", "VORTA3", "--case", c.file, c.output, "--memory-budget", std::to_string(mb)});
      expectOneLineNamingCounts(s, what);
      if (contains(s.err, "the run passed the ")) {
        ++stoppedRunning;
        EXPECT_TRUE(contains(s.err, " size it: lower them, or give --memory-budget more")) << what << ": " << s.err;
        EXPECT_GT(s.peakKb, 0) << what;
        EXPECT_LE(s.peakKb, mb * 1024L + atStart.peakKb) << what << ": " << s.err;
      }
    }
  }
  // Most stop as they run; the others are refused by their prices.
  EXPECT_GE(stoppedRunning, 12);
}

// Stops at the run's every stage: applying the settings, the lifecycle, the output written.
TEST(TekmoBudgetSweep, EveryTimeBudgetStopsInOneLine) {
  int turn = 0;
  for (const Case& c : largestRuns()) {
    const std::string seconds = std::to_string(1 + turn++ % 3);
    const std::string what = c.name + " at " + seconds + " s";
    const Stopped s = run({"run", "VORTA3", "--case", c.file, c.output, "--time-budget", seconds});
    expectOneLineNamingCounts(s, what);
    EXPECT_TRUE(contains(s.err, "the run passed the " + seconds + " s of processor time it may take while "))
        << what << ": " << s.err;
    EXPECT_TRUE(contains(s.err, " size it: lower them, or give --time-budget more")) << what << ": " << s.err;
  }
}

}  // namespace budgetsweep
