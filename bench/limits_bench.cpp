// The largest runs tekmo takes: each count, list and name of the kinetics at its limit, run as a user
// runs it (tekmo run VORTA3 --case FILE, a process of its own). The counters give the run's wall
// time, its processor time and the peak memory of the process; every run must stay under a minute
// and 2 GB, which is what the limits were chosen for. The minute is a machine's: each run's processor
// time is also given over a fixed reference's, measured beside it ("x_reference", below), which a
// slower or busier machine moves alike. The tests hold what each largest run does, not its time.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "host/run/driver.h"
#include "tests/support/limit_cases.h"

extern char** environ;

namespace {

using nlohmann::json;

using namespace limitcases;

struct Largest {
  const char* what;
  std::function<json()> make;
};

const Largest kLargest[] = {
    {"free radical: NMON 50 monomers", [] { return freeRadical(50); }},
    {"free radical: SEGMENTS 4000", [] { return freeRadical(2, 4000); }},
    {"Ziegler-Natta: NMON 50 monomers", [] { return zieglerNatta(50, 1); }},
    {"free radical: NGEL 5000", [] { return with(freeRadical(2), "NGEL", 5000); }},
    {"free radical: every other role at 50",
     [] {
       // Each role names its 50, as a count is no more than the places named; the monomers of special
       // initiation are among the case's two monomers.
       json c = withRole(freeRadical(2), "NINI", "INITIATOR", "INI", 50);
       for (const auto& [role, array] : {std::pair{"NCINI", "COINITIATOR"}, {"NINH", "INHIBITOR"},
                                         {"NAG", "AGENT"}, {"NSOL", "SOLVENT"}, {"NCAT", "CATALYST"}})
         c = withRole(c, role, array, array, 50);
       json& s = c["globalStructures"][0]["set"];
       s["N_SI"] = 2;
       s["MONSI(1)"] = "M1";
       s["MONSI(2)"] = "M2";
       return c;
     }},
    {"Ziegler-Natta: NCAT 50 catalysts", [] { return zieglerNatta(2, 50); }},
    {"Ziegler-Natta: NSITES 100 x NMON 10", [] { return zieglerNatta(10, 1, 100); }},
    {"Ziegler-Natta: every other role at 50",
     [] {
       // Each role names its 50: a count is no more than the places named.
       json c = withRole(withRole(zieglerNatta(2, 1), "NCOCAT", "COCATALYST", "COCAT", 50), "NH2", "HYDROGEN",
                         "H2_", 50);
       for (const auto& [role, array] : {std::pair{"NPRECAT", "PRECATALYST"}, {"NAG", "AGENT"}, {"NSOL", "SOLVENT"},
                                         {"NPOI", "POISON"}, {"NDONOR", "DONOR"}, {"NBYP", "BYPRODUCT"}})
         c = withRole(c, role, array, array, 50);
       return c;
     }},
    {"reactor: SEGS 3000, unread",
     [] {
       return json{{"components", {"A", "B"}}, {"set", {{"SEGS", 3000}}}};
     }},
    // Each segment's volume sums over the segments below it: the profile states terms with the square
    // of the count.
    {"reactor: SEGS 3000, the DIERS profile",
     [] {
       return json{{"components", {"A", "B"}},
                   {"set",
                    {{"DISENGSWT", "Yes"},
                     {"DISENGAGEMENT", "DIERS Bubbly Morris"},
                     {"ALPHA_CALC", "Initialize"},
                     {"SEGS", 3000}}},
                   {"connect", {{"IN_F", "F1"}, {"OUT_P", "P1"}}}};
     }},
    {"Ziegler-Natta: NMON 50 x SITES 20", [] { return zieglerNatta(50, 1, 20); }},
    {"power law: RXNSET 4000 reactions", [] { return powerLaw(4000); }},
    {"power law: NCLS 5000", [] { return powerLaw(2, 5000); }},
    {"power law: NCONCTYPE 5000", [] { return powerLaw(2, 1, 5000); }},
    {"power law: NRXNCFG 1000", [] { return powerLaw(2, 1, 1, 1000); }},
    {"user reactions: NURID 1000", [] { return userReactions(1000); }},
    {"user reactions: NR 5000", [] { return userReactions(1, 5000); }},
    {"LHHW: NADSTERM 5000", [] { return lhhw(5000); }},
    {"LHHW: RXNSET 4000 reactions", [] { return ofClass("LHHW", 4000); }},
    {"GLHHW: RXNSET 4000 reactions", [] { return ofClass("GLHHW", 4000); }},
    {"GLHHW: NADSTERM 5000", [] { return glhhwTerms(5000); }},
    {"equilibrium: RXNSET 4000 reactions", [] { return ofClass("Equil", 4000); }},
    {"custom: RXNSET 4000 reactions", [] { return ofClass("Custom", 4000); }},
    {"custom: VARNAMELIST 4000 variables", [] { return customVariables(4000); }},
    {"names: 1000 components of 256 bytes", [] { return longNames(); }},
    // The largest combinations of two counts whose shares add up: what the profile at the most
    // segments leaves the reactions of each class and the most monomers. What a class's reactions add
    // beside the profile is what its row prices (1400 custom 1780 MB, 1670 LHHW 1725 MB, 1990
    // equilibrium 1739 MB, 4000 GLHHW 2182 MB, less the profile alone, 1216 MB).
    {"custom: RXNSET 1305 beside SEGS 3000, the DIERS profile",
     [] { return withDiersProfile(ofClass("Custom", 1305), 3000); }},
    {"custom: RXNSET 1400 beside SEGS 3000, the DIERS profile",
     [] { return withDiersProfile(ofClass("Custom", 1400), 3000); }},
    {"LHHW: RXNSET 1670 beside SEGS 3000, the DIERS profile",
     [] { return withDiersProfile(ofClass("LHHW", 1670), 3000); }},
    {"equilibrium: RXNSET 1900 beside SEGS 3000, the DIERS profile",
     [] { return withDiersProfile(ofClass("Equil", 1900), 3000); }},
    {"equilibrium: RXNSET 1990 beside SEGS 3000, the DIERS profile",
     [] { return withDiersProfile(ofClass("Equil", 1990), 3000); }},
    {"power law: RXNSET 2700 beside SEGS 3000, the DIERS profile",
     [] { return withDiersProfile(powerLaw(2700), 3000); }},
    {"free radical: SEGMENTS 2400 beside SEGS 3000, the DIERS profile",
     [] { return withDiersProfile(freeRadical(2, 2400), 3000); }},
    {"Ziegler-Natta: NMON 50 x SITES 8 beside SEGS 3000, the DIERS profile",
     [] { return withDiersProfile(zieglerNatta(50, 1, 8), 3000); }},
    {"power law: NRXNCFG 1000 of one reaction beside SEGS 3000, the DIERS profile",
     [] { return withDiersProfile(powerLaw(1, 1, 1, 1000), 3000); }},
    // What grows with the components, at the most components: with a problem, 1.82 to 1.83 GB each
    // in 9 to 17 s.
    {"power law: NRXNCFG 117 beside 1000 components",
     [] { return withComponents(powerLaw(1, 1, 1, 117), 1000); }},
    {"LHHW: RXNSET 585 beside 1000 components", [] { return withComponents(ofClass("LHHW", 585), 1000); }},
    {"equilibrium: RXNSET 280 beside 1000 components",
     [] { return withComponents(ofClass("Equil", 280), 1000); }},
    {"custom: RXNSET 17 beside 1000 components", [] { return withComponents(ofClass("Custom", 17), 1000); }},
    {"custom: RXNSET 18 beside 1000 components", [] { return withComponents(ofClass("Custom", 18), 1000); }},
    // The classes whose terms do not grow with the components, the most reactions of each: with a
    // problem, the walk for the deciding settings stops at the gates of the custom links of each.
    {"power law: RXNSET 4000 beside 1000 components", [] { return withComponents(powerLaw(4000), 1000); }},
    {"GLHHW: RXNSET 4000 beside 1000 components",
     [] { return withComponents(ofClass("GLHHW", 4000), 1000); }},
};

// Peak MB and processor seconds of the lists at their limit, one configuration of 4000 reactions of
// each class: custom 1887 MB 23.3 s, LHHW 1486 MB 19.9 s, equilibrium 1236 MB 14.7 s, GLHHW 1113 MB
// 9.8 s, power law 891 MB 10.2 s; 1000 configurations 829 MB 7.7 s (on a machine shared with
// builds; measured anew once a run of many configurations walked each once for its missing
// elements, where it walked every configuration once per configuration and took 587 s and 15 GB).
// What the check of the system's structure adds at 4000 reactions, against a tekmo built with it
// switched off (TEKMO_BENCH_TEKMO), median processor time and peak memory of five runs each: power
// law -0.3 % and +0.9 %, LHHW -0.7 % and +1.3 %, GLHHW +1.8 % and +0.7 %, equilibrium +2.4 % and
// +0.7 %, custom +3.4 % and +1.2 % (runs vary by up to 30 % on a shared machine: compare medians).
// Runs tekmo on the case with the output option and waits: its exit status, and its resource use in
// *usage. TEKMO_BENCH_TEKMO names another tekmo to run (another build's, to compare with). The run
// is given an hour, so that one past tekmo's minute is measured whole rather than stopped.
int runTekmo(const std::string& caseFile, rusage* usage, const char* output = "--summary") {
  const char* other = std::getenv("TEKMO_BENCH_TEKMO");
  const std::string tekmo = other && *other ? other : tekmo::programDirectory() + "/tekmo";
  std::vector<std::string> words = {tekmo, "run", "VORTA3", "--case", caseFile, output, "--time-budget", "3600"};
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, tekmo.c_str(), &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) return -1;
  int status = 0;
  if (wait4(child, &status, 0, usage) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

double processorSeconds(const rusage& usage) {
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
}

// The reference: a fixed piece of the work a run does, blocks taken and a tree of them searched and
// given back, in a child of this process (whose memory it would add to every run spawned after it),
// its processor seconds. On the machine this file's figures come from (8 cores, shared with builds)
// it takes a second (0.73 to 1.34 s as other work came and went), so the minute on one core a run at
// the limits must end within is "x_reference" 60. There the runs of the limit tests take 2 to 19:
// with the mistake they are given, custom 4000 19.2, power law 2700 beside the DIERS profile at 3000
// segments 18.1, the profile alone 9.8, 117 configurations beside 1000 components 14.3, custom 17
// beside them 10.5; of those that fit the budget, equilibrium 1990 beside the profile 18.0, custom 18
// beside 1000 components 7.8, Ziegler-Natta 20 x 51 2.4; 4000 polymer segments printed whole 16
// (--json) and 12 (--equations).
double referenceSeconds() {
  const pid_t child = fork();
  if (child == 0) {
    std::mt19937 random(139);
    double sum = 0;
    for (int round = 0; round < 2; ++round) {
      std::map<std::string, std::vector<double>> tree;
      for (int i = 0; i < 150000; ++i) tree["k" + std::to_string(random())].assign(4, i);
      for (int i = 0; i < 150000; ++i) {
        const auto at = tree.lower_bound("k" + std::to_string(random()));
        if (at != tree.end()) sum += at->second[round];
      }
    }
    benchmark::DoNotOptimize(sum);
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  if (child < 0 || wait4(child, &status, 0, &usage) != child) return 0;
  return processorSeconds(usage);
}

// Runs the case once with the output option and gives the run's wall and processor time, peak
// memory and exit status as counters, and its processor time over the reference's, run before and
// after it ("x_reference"); with `against`, that output is run beside it, and "x_wall" and "x_cpu"
// are the output's wall and processor time over its (on a busy machine the processor time is the
// steadier).
void measure(benchmark::State& state, const json& c, const char* output = "--summary",
             const char* against = nullptr, bool budgetHolds = false) {
  const std::string file = "/tmp/limits_bench_" + std::to_string(getpid()) + ".json";
  std::ofstream(file) << c.dump();
  double wall = 0, cpu = 0, peakMB = 0, otherWall = 0, otherCpu = 0;
  int status = 0;
  const auto timed = [&](const char* which, double* cpuSeconds, double* peak) {
    rusage usage{};
    const auto start = std::chrono::steady_clock::now();
    status = runTekmo(file, &usage, which);
    *cpuSeconds = processorSeconds(usage);
    *peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  double reference = 0;
  for (auto _ : state) {
    double otherPeak = 0;
    if (against) otherWall = timed(against, &otherCpu, &otherPeak);
    reference = referenceSeconds();
    wall = timed(output, &cpu, &peakMB);
    reference = (reference + referenceSeconds()) / 2;
  }
  std::remove(file.c_str());
  // Refused (2) or killed means the input is not one the limits allow, or the run outgrew them; where
  // the budget holds a run past it, refused or stopped (2) is what it does.
  if (status != 0 && status != 1 && !(budgetHolds && status == 2))
    state.SkipWithError(("tekmo exited with status " + std::to_string(status)).c_str());
  state.counters["wall_s"] = wall;
  state.counters["cpu_s"] = cpu;
  state.counters["peak_MB"] = peakMB;
  state.counters["exit"] = status;
  state.counters["reference_cpu_s"] = reference;
  if (reference > 0) state.counters["x_reference"] = cpu / reference;
  if (against && otherWall > 0) state.counters["x_wall"] = wall / otherWall;
  if (against && otherCpu > 0) state.counters["x_cpu"] = cpu / otherCpu;
}

// Each largest run, and (problem 1) the same with a mistake a user makes, the reactor's length freed
// (L.SPEC=Free): it reports the gap through the user's setting, having walked its programs once for
// the values a user may give.
// Processor seconds and peak MB, against a tekmo built with the search of deciding settings switched
// off (TEKMO_BENCH_TEKMO; the same within the noise of a shared machine, since the line needs no
// setting): free radical NMON 50 3.2 s 531 MB (off 3.4 s 530 MB), Ziegler-Natta NMON 50 2.4 s 414 MB
// (2.9 s 416 MB), SEGS 5000 2.5 s 36 MB (3.6 s 36 MB; the walk reads the disengagement profile the
// run leaves out, whose volumes sum over the segments below each), power law 4000 10.6 s 909 MB (14.5 s
// 908 MB), NRXNCFG 1000 8.8 s 841 MB (10.4 s 841 MB), LHHW 4000 18.3 s 1518 MB (20.4 s 1520 MB),
// GLHHW 4000 12.5 s 1132 MB (11.6 s 1133 MB), equilibrium 4000 19.5 s 1243 MB (17.8 s 1229 MB),
// custom 4000 28.0 s 2001 MB (28.8 s 1996 MB), 1000 long names 2.5 s 342 MB (2.5 s 342 MB).
// With the profile read, the segments' terms grow with their square; with the sites, the monomers'
// rates. Processor seconds and peak MB (one core, a shared machine), clean and with the problem, when
// a registered item held its text as a string of its own and since it keeps it by number:
//   run                                  before                     after
//   DIERS profile, SEGS 1000             2.7 s  426 MB              2.7 s  401 MB
//   DIERS profile, SEGS 2000            10.4 s 1594 MB, 9.9 s 1595  9.8 s 1497 MB, 13.4 s 1499 MB
//   DIERS profile, SEGS 2500            17.8 s 2440 MB (so SEGS is held at 2000)
//   Ziegler-Natta NMON 50 x SITES 10    16.0 s 1777 MB, 21.8 s 1779 16.1 s 1610 MB, 20.1 s 1609 MB
//   Ziegler-Natta NMON 5 x SITES 100                                1.6 s  118 MB (problem)
//   custom 4000 (problem)               31.6 s 2006 MB              44.7 s 1989 MB (busier machine)
// Since the log of a tekmo run leaves out the events of the equations' nodes and registered items
// (user seconds and peak MB, with the problem, one run each on a shared machine, before and after):
//   DIERS profile, SEGS 1000             2.1 s  401 MB              1.6 s  165 MB
//   DIERS profile, SEGS 2000             8.2 s 1500 MB              4.5 s  571 MB
//   DIERS profile, SEGS 3000                                       17.6 s 1217 MB (so SEGS is held at 3000)
//   Ziegler-Natta NMON 50 x SITES 10    13.8 s 1609 MB             12.1 s  738 MB
//   Ziegler-Natta NMON 50 x SITES 20                               20.2 s 1405 MB (so the product is 1000)
//   custom 4000                         24.9 s 1993 MB             32.6 s 1882 MB (busier machine)
// Each count's limit holds with another's in the same structure (NMON 50 x NCAT 50 x SITES 2: 4.0 s
// 422 MB; NCAT 50 x SITES 100: 2.2 s 220 MB), but parts of the run add up: 4000 power-law reactions
// of a vapour-liquid reactor beside the profile at SEGS 3000 take 31.4 s and 2055 MB, and 4000 custom
// reactions beside it at SEGS 2000 31.7 s and 2387 MB.
// Beside 1000 components, 4000 reactions of a class whose terms do not grow with them (user seconds
// and peak MB of 2^20 bytes, one core, a shared machine; clean, and with the problem when the walk for
// the deciding settings went on under every gate, and since it stops where the gates can name no
// switch):
//   power law 4000                        8 s  866 MB     75 s  881 MB     19 s  882 MB
//   GLHHW 4000                           11 s 1095 MB     74 s 1109 MB     22 s 1109 MB
// With the problem, since the structure's check reads each gate: 37.6 s and 41.9 s; since the walk
// reads a test once while the loops it reads stand still (the custom links' tests of a reaction, in
// the loop over the components): 21.1 s and 26.6 s, the same lines.
void LargestRun(benchmark::State& state) {
  const Largest& largest = kLargest[state.range(0)];
  state.SetLabel(largest.what);
  json c = largest.make();
  if (state.range(1)) c["set"]["L.SPEC"] = "Free";
  measure(state, c);
}
BENCHMARK(LargestRun)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kLargest)) - 1, 1), {0, 1}})
    ->ArgNames({"case", "problem"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Counts within their limits whose run once passed 2 GB, or the machine's memory: each now ends within
// the budget, refused before it is made by the counts' prices, or stopped at 2 GB as it runs (exit 2),
// or run where it fits. Processor seconds and peak MB (one core of a machine shared with builds),
// before (as reported) and since:
//   combination                                            before           since
//   2 x 4000 power-law reactions made custom by RXNCLASS   58 s  3.2 GB     6.6 s   529 MB refused
//   SEGSSET 1:3000 beside SEGS 2 and 4000 custom                 2.9 GB     0.8 s   127 MB refused
//   SEGMENTS 4000 "Liquid-Only" beside 4000 LHHW                 2.9 GB     0.9 s   129 MB refused
//   Ziegler-Natta every type, 50 x 20                            2.1 GB    10.1 s  1870 MB runs
//   Ziegler-Natta every type and role at 50, 50 x 20        past 4 GB       7.1 s  1997 MB stopped
//   NCLS 5000 in 10 configurations                               2.07 GB    0.01 s   39 MB refused
//   NURID 50 beside 1000 components                              2.15 GB    0.08 s   40 MB refused
//   NR 5000 beside 1000 components                          past 4 GB       0.1 s    46 MB refused
//   NADSTERM 5000 beside 1000 components                    past 4 GB       0.24 s   57 MB refused
//   NCONCTYPE 5000 beside 1000 components                   past 4 GB       0.08 s   39 MB refused
// And the other way, refused where they fit: two unreferenced configurations of 2100 custom
// reactions, 7.4 s 503 MB, and Ziegler-Natta 20 x 51, 2.9 s 390 MB, now run.
struct Combination {
  const char* what;
  std::function<json()> make;
};
const Combination kCombinations[] = {
    {"custom by RXNCLASS: 2 x RXNSET 4000", [] { return madeCustom(powerLaw(4000, 1, 1, 2)); }},
    {"custom: RXNSET 4000 beside SEGSSET 1:3000",
     [] {
       json c = withDiersProfile(ofClass("Custom", 4000), 2);
       c["set"]["SEGSSET"] = "1\":3000\"";
       return c;
     }},
    {"LHHW: RXNSET 4000 beside SEGMENTS 4000, Liquid-Only",
     [] {
       json c = freeRadical(2, 4000);
       c["set"]["DISENGSWT"] = "Yes";
       c["set"]["NRXNCFG"] = 1;
       c["set"]["IRXNCFG(1)"] = "CFG1";
       c["globalStructures"].push_back(ofClass("LHHW", 4000)["globalStructures"][0]);
       return c;
     }},
    {"Ziegler-Natta: every type, NMON 50 x SITES 20", [] { return everyTypeOn(zieglerNatta(50, 1, 20)); }},
    {"Ziegler-Natta: every type and role at 50, NMON 50 x SITES 20",
     [] { return everyTypeOn(zieglerNatta(50, 50, 20), 50); }},
    {"power law: NCLS 5000 in 10 configurations", [] { return withConfigurations(powerLaw(1, 5000), 10); }},
    {"user reactions: NURID 50 beside 1000 components",
     [] { return withComponents(userReactions(50), 1000); }},
    {"user reactions: NR 5000 beside 1000 components",
     [] { return withComponents(userReactions(1, 5000), 1000); }},
    {"LHHW: NADSTERM 5000 beside 1000 components", [] { return withComponents(lhhw(5000), 1000); }},
    {"power law: NCONCTYPE 5000 beside 1000 components",
     [] { return withComponents(powerLaw(2, 1, 5000), 1000); }},
    {"custom: 2 x RXNSET 2100, unreferenced",
     [] { return unreferenced(withConfigurations(ofClass("Custom", 2100), 2)); }},
    {"Ziegler-Natta: NMON 20 x SITES 51", [] { return zieglerNatta(20, 1, 51); }},
};

void CombinationRun(benchmark::State& state) {
  const Combination& combination = kCombinations[state.range(0)];
  state.SetLabel(combination.what);
  measure(state, combination.make(), "--summary", nullptr, true);
}
BENCHMARK(CombinationRun)
    ->DenseRange(0, static_cast<int>(std::size(kCombinations)) - 1, 1)
    ->ArgNames({"case"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The reactor's rules for the tables' gaps of its ports, at the most connections a run takes (1000):
// 1000 feeds flowing back while a pressure-driven vapour-liquid reactor initialises (each feed's
// RFLOWPHASE read), and 1000 heat streams in with none out while LMTD states the duty. Each tells its
// one line: 0.40 s and 65 MB, 0.17 s and 21 MB (wall, peak; a shared machine).
void PortGapsAtTheLimit(benchmark::State& state) {
  constexpr int kConnections = 1000;
  json names = json::array();
  for (int i = 1; i <= kConnections; ++i) names.push_back("S" + std::to_string(i));
  json c = {{"components", {"A", "B"}}, {"set", {{"VALIDPHASES", "Vapor-Liquid"}}}};
  if (state.range(0) == 0) {
    state.SetLabel("reverse flow initialising: 1000 feeds");
    c["set"]["INIT"] = "Yes";
    c["globals"] = {{"GLOBALRFLOW", true}, {"GLOBALPDRIVEN", true}};
    c["connect"] = {{"IN_F", names}};
  } else {
    state.SetLabel("heat streams in, none out: 1000");
    c["set"]["HEATOPT"] = "LMTD";
    c["connect"] = {{"IN_HS", names}};
  }
  measure(state, c);
}
BENCHMARK(PortGapsAtTheLimit)->DenseRange(0, 1)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

// A run with a problem by its size: one configuration of equilibrium reactions A -> B, each of which
// states the reactor's composition, so the run reports the equations beyond its unknowns and names
// the setting that decides them. Processor seconds and peak MB, one core, when the search of deciding
// settings looked up each value's switches by name and type once per value of the part, and since it
// tells each switch once and shares one walk of the programs with the values a gap offers; beside
// them a tekmo built with the search switched off (TEKMO_BENCH_TEKMO):
//   reactions  before                  after           search off
//   50         1.95 s                  0.25 s   34 MB  0.23 s   35 MB
//   100        7.6 s                   0.47 s   47 MB  0.39 s   50 MB
//   200        28.5 s                  0.94 s   82 MB  1.05 s   81 MB
//   1000                               4.4 s   320 MB  5.2 s   318 MB
//   4000       not ended in 15 min     19.5 s 1235 MB  20.0 s 1221 MB
void ProblemRun(benchmark::State& state) {
  measure(state, ofClass("Equil", static_cast<int>(state.range(0))));
}
BENCHMARK(ProblemRun)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(4000)
    ->ArgName("reactions")
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// A whole run of one configuration of power-law reactions over 5 components, which must grow with the
// reactions alone: its processor time per reaction. Instructions of the run (tekmo run VORTA3 --case
// FILE --summary under valgrind --tool=callgrind) per reaction between the counts, when the
// configurations' check looked each reaction up in every stoichiometric entry (and in the reactions'
// parameters one by one), and since it makes one pass over each:
//   reactions      before     after
//   10 to 100      5.55 M     5.49 M
//   100 to 1000    6.62 M     5.57 M
//   1000 to 4000  10.63 M     5.69 M
void ReactionGrowthRun(benchmark::State& state) {
  const int reactions = static_cast<int>(state.range(0));
  measure(state, withComponents(powerLaw(reactions), 5));
  state.counters["cpu_ms_per_reaction"] = 1000.0 * state.counters["cpu_s"].value / reactions;
}
BENCHMARK(ReactionGrowthRun)
    ->ArgsProduct({{10, 100, 1000, 4000}})
    ->ArgName("reactions")
    ->Iterations(1)
    ->UseRealTime();

// A polymer reaction type at "Hide" at the most monomers, against the same run at "Yes": the
// free-radical degree of polymerisation divides by the propagation rates the type states as 0, one
// problem whose walk for the switch reads the kinetics' programs once; the Ziegler-Natta case states
// no such division and runs clean. Processor seconds and peak MB, one core, a shared machine:
//   case                                 "Yes"            "Hide"
//   free radical NMON 50                 1.22 s  243 MB   1.47 s  231 MB
//   Ziegler-Natta NMON 50 x SITES 20    10.0 s  1356 MB   9.3 s  1332 MB
void HiddenTypeRun(benchmark::State& state) {
  json c = state.range(0) ? zieglerNatta(50, 1, 20) : freeRadical(50);
  state.SetLabel(state.range(0) ? "Ziegler-Natta NMON 50 x SITES 20" : "free radical NMON 50");
  if (state.range(1)) c["globalStructures"][0]["set"]["REACTION(\"PROPAGATION\")"] = "Hide";
  measure(state, c);
}
BENCHMARK(HiddenTypeRun)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"case", "hidden"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// Each output of a run of one configuration of 100, 1,000 and 3,000 power-law reactions, written to
// /dev/null: what the output adds to the run's time and memory (--summary is the run alone).
// TEKMO_BENCH_TEKMO=PATH runs another build's tekmo on the same cases, to compare.
// Peak MB and wall seconds, one core, when --json built its whole document before writing it and
// --assignments read the whole log as texts, and since both are written as they are made:
//   reactions  output          before          after
//   100        --summary        44   0.17       45   0.13
//   100        --json          281   0.52       45   0.49
//   100        --assignments   125   0.22       44   0.21
//   1000       --summary       285   0.97      285   1.31
//   1000       --json         2494   5.48      293   3.25
//   1000       --assignments  1039   4.30      294   1.43
//   3000       --summary       826   2.94      827   3.24
//   3000       --json         aborted (std::bad_alloc) at a 4 GB limit    855  13.2
//   3000       --assignments  3079   6.42      854   5.07
// --json beside --summary (x_cpu, x_wall), when each text made a serializer of the JSON library and
// since the writer escapes texts itself and writes them out in pieces of 64 KiB (on a machine
// shared with other builds: the processor time is the steadier; perf stat -r 3 at 3000 reactions
// gave 11.8 s against 3.25 s before, 4.78 s against 3.25 s after):
//   reactions  before          after
//   100        3.40   3.74     1.46   1.27
//   1000       3.19   2.79     1.25   1.30
//   3000       3.60   3.49     1.30   1.38
const char* const kOutputs[] = {"--summary", "--json", "--assignments"};

void OutputRun(benchmark::State& state) {
  const char* output = kOutputs[state.range(1)];
  state.SetLabel(output);
  measure(state, powerLaw(static_cast<int>(state.range(0))), output, state.range(1) ? kOutputs[0] : nullptr);
}
BENCHMARK(OutputRun)
    ->ArgsProduct({{100, 1000, 3000}, {0, 1, 2}})
    ->ArgNames({"reactions", "output"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

// The polymer's segments with disengagement on, whose residual of the disengaged gas sums over the
// segments within a sum over them: one residual prints to 16 MB at 1000 segments and over 200 MB at
// 4000. Each output to /dev/null. Processor seconds and peak MB (one core), when a residual was
// printed from its whole tree into one text, and since it is written as it is walked:
//   segments  output         before            after
//   1000      --summary      0.25 s   133 MB   0.33 s   133 MB
//   1000      --json         1.73 s   427 MB   0.65 s   134 MB
//   1000      --equations    1.01 s   426 MB   0.53 s   134 MB
//   4000      --summary      6 s     1627 MB   5.4 s   1627 MB
//   4000      --json         32 s    6.1 GB    8.8 s   1627 MB
//   4000      --equations                      7.0 s   1626 MB
void ResidualOutputRun(benchmark::State& state) {
  const char* const outputs[] = {"--summary", "--json", "--equations"};
  const char* output = outputs[state.range(1)];
  state.SetLabel(output);
  json c = freeRadical(2, static_cast<int>(state.range(0)));
  c["set"]["VALIDPHASES"] = "Vapor-Liquid";
  c["set"]["DISENGSWT"] = "Yes";
  measure(state, c, output, state.range(1) ? outputs[0] : nullptr);
}
BENCHMARK(ResidualOutputRun)
    ->ArgsProduct({{1000, 4000}, {0, 1, 2}})
    ->ArgNames({"segments", "output"})
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
