// The largest runs tekmo takes: each count, list and name of the kinetics at its limit, run as a user
// runs it (tekmo run VORTA3 --case FILE, a process of its own). The counters give the run's wall
// time, its processor time and the peak memory of the process; every run must stay under a minute
// and 2 GB, which is what the limits were chosen for.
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
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "host/run/driver.h"

extern char** environ;

namespace {

using nlohmann::json;

json numbered(const std::string& stem, int count) {
  json out = json::array();
  for (int i = 1; i <= count; ++i) out.push_back(stem + std::to_string(i));
  return out;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// A polymer run of the ready case's kind with `count` monomers, each a component on its own segment.
json polymerWithMonomers(const char* type, int count, json structureSet, json options) {
  json components = numbered("M", count);
  for (const char* c : {"INI", "CAT", "COCAT", "H2", "POL"}) components.push_back(c);
  options["POLYMER"] = {"POL"};
  options["SEGMENTS"] = numbered("S", count);
  structureSet["NMON"] = count;
  for (int i = 1; i <= count; ++i) {
    const std::string m = "M" + std::to_string(i);
    structureSet["MONOMER(" + std::to_string(i) + ")"] = m;
    structureSet["SEGMON(" + quoted(m) + ")"] = "S" + std::to_string(i);
  }
  const bool zn = std::string(type) == "ZNGLOBAL";
  return {{"components", components},
          {"componentOptions", options},
          {"set",
           {{"VALIDPHASES", "Liquid-Only"},
            {"POLYMER_IN_PRODUCT", "Yes"},
            {"POLMETHOD", "Equation"},
            {"POLKINETICS", zn ? "Zeigler Natta" : "Free-Radical"},
            {zn ? "OPENZN" : "OPENFR", "P1"}}},
          {"globalStructures", {{{"name", "P1"}, {"type", type}, {"set", structureSet}}}},
          {"connect", {{"IN_F", "F1"}, {"OUT_P", "P1"}}}};
}

json freeRadical(int monomers, int segments = 0) {
  json set = {{"INITIATOR(1)", "INI"},
              {"REACTION(\"INIT-DEC\")", "Yes"},
              {"REACTION(\"CHAIN-INI\")", "Yes"},
              {"REACTION(\"PROPAGATION\")", "Yes"},
              {"REACTION(\"TERM-COMB\")", "Yes"},
              {"NGEL", "1"}};
  json c = polymerWithMonomers("FRGLOBAL2", monomers, set, {{"POLY-ATT", {"ZMOM", "SFLOW", "SMOM", "TMOM"}}});
  if (segments) c["componentOptions"]["SEGMENTS"] = numbered("S", segments);
  c["globals"] = {{"DISTRIBUTION", "On"}};
  c["set"]["POLYMER_IN_FEED(\"F1\")"] = "Yes";
  return c;
}

json zieglerNatta(int monomers, int catalysts, int sites = 2) {
  json set = {{"NCOCAT", "1"},
              {"COCATALYST(1)", "COCAT"},
              {"NH2", "1"},
              {"HYDROGEN(1)", "H2"},
              {"REACTION(\"ACT-COCAT\")", "Yes"},
              {"REACTION(\"CHAIN-INI\")", "Yes"},
              {"REACTION(\"PROPAGATION\")", "Yes"},
              {"REACTION(\"CHAT-H2\")", "Yes"},
              {"REACTION(\"DEACT-SPON\")", "Yes"}};
  json options = {{"SITES", {std::to_string(sites)}},
                  {"POLY-ATT", {"LSEFLOW", "LSSFLOW", "SSFLOW", "SZMOM", "SSMOM"}},
                  {"CATA-ATT", {"CPSFLOW", "CDSFLOW", "CVSFLOW"}}};
  json c = polymerWithMonomers("ZNGLOBAL", monomers, set, options);
  json& s = c["globalStructures"][0]["set"];
  s["NCAT"] = catalysts;
  for (int i = 1; i <= catalysts; ++i) {
    s["CATALYST(" + std::to_string(i) + ")"] = "K" + std::to_string(i);
    c["components"].push_back("K" + std::to_string(i));
  }
  c["componentOptions"]["CATALYST"] = numbered("K", catalysts);
  return c;
}

// One configuration of `reactions` power-law reactions A -> B in the liquid, over `classes` classes
// and `concentrations` concentration types; the reactor refers to `configurations` such.
json powerLaw(int reactions, int classes = 1, int concentrations = 1, int configurations = 1) {
  json cfg = {
      {"NCLS", classes},           {"NCONCTYPE", concentrations},      {"ACTIVECLS(1)", "PowerLaw"},
      {"CLSCONCTYPE(1)", 1},       {"ACTIVECONCTYPE(1, 1)", "Liquid"}, {"ACTIVECONCTYPE(1, 2)", "Molarity"},
      {"CALCHEATOFREACTION", "No"}};
  std::string all;
  for (int i = 1; i <= reactions; ++i) {
    const std::string r = "R" + std::to_string(i), at = "(" + quoted(r);
    all += r + "\"";
    cfg["RXNLIST(" + std::to_string(i) + ")"] = r;
    cfg["RXNCLS" + at + ", 1)"] = 1;
    cfg["RXNCLS" + at + ", 2)"] = 1;
    cfg["RXNCONCTYPE" + at + ")"] = 1;
    cfg["RXNPARAM" + at + ").PHASE"] = "Liquid";
    cfg["RXNPARAM" + at + ").REACTANTS"] = "A\"";
    cfg["RXNPARAM" + at + ").PRODUCTS"] = "B\"";
    cfg["RXNPARAM" + at + ").ACTIVECOMPS"] = "A\"";
    cfg["CSTOICH(\"Liquid\", \"A\").COEF" + at + ")"] = -1;
    cfg["CSTOICH(\"Liquid\", \"B\").COEF" + at + ")"] = 1;
  }
  cfg["RXNSET"] = all;
  cfg["CSTOICH(\"Liquid\", \"A\").ACTIVERXN"] = all;
  cfg["CSTOICH(\"Liquid\", \"B\").ACTIVERXN"] = all;
  json set = {{"VALIDPHASES", "Liquid-Only"}, {"NRXNCFG", configurations}};
  json structures = json::array();
  for (int i = 1; i <= configurations; ++i) {
    const std::string name = "CFG" + std::to_string(i);
    set["IRXNCFG(" + std::to_string(i) + ")"] = name;
    structures.push_back({{"name", name}, {"type", "KOBRXNCFG"}, {"set", cfg}});
  }
  return {{"components", {"A", "B", "C"}}, {"set", set}, {"globalStructures", structures}};
}

// The same configuration of `reactions` reactions A -> B of one class of kind `kind`, each with what
// that kind reads as the samples give it: a custom reaction the custom variables of the custom sample
// (the liquid's fugacity and the vapour's mole fraction, so the reactor holds both phases), an LHHW
// reaction two adsorption terms {A} and {A, B}, a GLHHW class one sub-class of such two terms.
json ofClass(const char* kind, int reactions) {
  json c = powerLaw(reactions);
  json& cfg = c["globalStructures"][0]["set"];
  cfg["ACTIVECLS(1)"] = kind;
  const std::string k = kind;
  if (k == "GLHHW") {
    const std::string sub = "CLSPARAM(1).GLHHW(1).";
    cfg[sub + "PHASE"] = "Liquid";
    cfg[sub + "CBASIS"] = "Molarity";
    cfg[sub + "NADSTERM"] = 2;
    cfg[sub + "ADSPARAM(1).ACTIVECOMPS"] = "A\"";
    cfg[sub + "ADSPARAM(2).ACTIVECOMPS"] = "A\"B\"";
  }
  if (k == "Custom") c["set"]["VALIDPHASES"] = "Vapor-Liquid";
  for (int i = 1; i <= reactions; ++i) {
    const std::string r = "RXNPARAM(" + quoted("R" + std::to_string(i)) + ").";
    if (k == "LHHW") {
      cfg[r + "LHHW(1).NADSTERM"] = 2;
      cfg[r + "LHHW(1).ADSPARAM(1).ACTIVECOMPS"] = "A\"";
      cfg[r + "LHHW(1).ADSPARAM(2).ACTIVECOMPS"] = "A\"B\"";
    } else if (k == "Custom") {
      cfg[r + "CUSTOM(1).VARNAMELIST"] = "V1\"V2\"";
      cfg[r + "CUSTOM(1).CUSTOMVARS(\"V1\").VARTYPE"] = "Fugacity";
      cfg[r + "CUSTOM(1).CUSTOMVARS(\"V1\").VARPHASE"] = "Liquid";
      cfg[r + "CUSTOM(1).CUSTOMVARS(\"V2\").VARTYPE"] = "Mole Fraction";
      cfg[r + "CUSTOM(1).CUSTOMVARS(\"V2\").VARPHASE"] = "Vapor";
    }
  }
  return c;
}

// One custom reaction with `count` custom variables, each the liquid's fugacity.
json customVariables(int count) {
  json c = ofClass("Custom", 1);
  json& cfg = c["globalStructures"][0]["set"];
  std::string names;
  for (int i = 1; i <= count; ++i) {
    const std::string v = "RXNPARAM(\"R1\").CUSTOM(1).CUSTOMVARS(" + quoted("V" + std::to_string(i)) + ").";
    names += "V" + std::to_string(i) + "\"";
    cfg[v + "VARTYPE"] = "Fugacity";
    cfg[v + "VARPHASE"] = "Liquid";
  }
  cfg["RXNPARAM(\"R1\").CUSTOM(1).VARNAMELIST"] = names;
  return c;
}

// A GLHHW class of two reactions whose sub-class has `terms` adsorption terms, each of A.
json glhhwTerms(int terms) {
  json c = ofClass("GLHHW", 2);
  json& cfg = c["globalStructures"][0]["set"];
  cfg["CLSPARAM(1).GLHHW(1).NADSTERM"] = terms;
  for (int i = 1; i <= terms; ++i)
    cfg["CLSPARAM(1).GLHHW(1).ADSPARAM(" + std::to_string(i) + ").ACTIVECOMPS"] = "A\"";
  return c;
}

// Two power-law reactions made the first of an "LHHW" class with `terms` adsorption terms, each of A.
json lhhw(int terms) {
  json c = powerLaw(2);
  json& cfg = c["globalStructures"][0]["set"];
  cfg["ACTIVECLS(1)"] = "LHHW";
  cfg["RXNPARAM(\"R1\").LHHW(1).NADSTERM"] = terms;
  for (int i = 1; i <= terms; ++i)
    cfg["RXNPARAM(\"R1\").LHHW(1).ADSPARAM(" + std::to_string(i) + ").ACTIVECOMPS"] = "A\"";
  return c;
}

json userReactions(int ids, int reactions = 2) {
  return {{"components", {"A", "B", "C"}},
          {"set",
           {{"VALIDPHASES", "Vapor-Liquid"},
            {"NURID", ids},
            {"MODTYPE", "KOLVEN"},
            {"USR(1, 1).NR", reactions},
            {"USR(1, 1).DISTI_IHLBAS", 2},
            {"USR(1, 1).DISTI_IHVBAS", 1}}}};
}

// A case with `count` set to `value` in its first global structure.
json with(json c, const char* count, int value) {
  c["globalStructures"][0]["set"][count] = value;
  return c;
}

json longNames() {
  json components = json::array();
  for (int i = 0; i < 1000; ++i) components.push_back(std::to_string(i) + std::string(250, 'N'));
  return {{"components", components}};
}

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
       json c = freeRadical(2);
       for (const char* role : {"NINI", "NCINI", "NINH", "NAG", "NSOL", "NCAT", "N_SI"})
         c = with(c, role, 50);
       return c;
     }},
    {"Ziegler-Natta: NCAT 50 catalysts", [] { return zieglerNatta(2, 50); }},
    {"Ziegler-Natta: NSITES 100", [] { return zieglerNatta(2, 1, 100); }},
    {"Ziegler-Natta: every other role at 50",
     [] {
       json c = zieglerNatta(2, 1);
       for (const char* role : {"NCOCAT", "NPRECAT", "NAG", "NSOL", "NH2", "NPOI", "NDONOR", "NBYP"})
         c = with(c, role, 50);
       return c;
     }},
    {"reactor: SEGS 5000",
     [] {
       return json{{"components", {"A", "B"}}, {"set", {{"SEGS", 5000}}}};
     }},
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
};

// Peak MB and processor seconds of the lists at their limit, one configuration of 4000 reactions of
// each class: custom 1792 MB 9.4 s, LHHW 1361 MB 8.3 s, equilibrium 1100 MB 5.7 s, GLHHW 1054 MB
// 5.7 s, power law 834 MB 4.6 s. At 5000, before the log kept an event's own texts by number (a
// whole event each), custom reactions took 2700 MB and LHHW 2300; since, custom 2235 and LHHW 1702.
// What the check of the system's structure adds at 4000 reactions, against a tekmo built with it
// switched off (TEKMO_BENCH_TEKMO), median processor time and peak memory of five runs each: power
// law -0.3 % and +0.9 %, LHHW -0.7 % and +1.3 %, GLHHW +1.8 % and +0.7 %, equilibrium +2.4 % and
// +0.7 %, custom +3.4 % and +1.2 % (runs vary by up to 30 % on a shared machine: compare medians).
// Runs tekmo on the case with the output option and waits: its exit status, and its resource use in
// *usage. TEKMO_BENCH_TEKMO names another tekmo to run (another build's, to compare with).
int runTekmo(const std::string& caseFile, rusage* usage, const char* output = "--summary") {
  const char* other = std::getenv("TEKMO_BENCH_TEKMO");
  const std::string tekmo = other && *other ? other : tekmo::programDirectory() + "/tekmo";
  std::vector<std::string> words = {tekmo, "run", "VORTA3", "--case", caseFile, output};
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

// Runs the case once with the output option and gives the run's wall and processor time, peak
// memory and exit status as counters; with `against`, that output is run beside it, and "x_wall" and
// "x_cpu" are the output's wall and processor time over its (on a busy machine the processor time
// is the steadier).
void measure(benchmark::State& state, const json& c, const char* output = "--summary",
             const char* against = nullptr) {
  const std::string file = "/tmp/limits_bench_" + std::to_string(getpid()) + ".json";
  std::ofstream(file) << c.dump();
  double wall = 0, cpu = 0, peakMB = 0, otherWall = 0, otherCpu = 0;
  int status = 0;
  const auto timed = [&](const char* which, double* cpuSeconds, double* peak) {
    rusage usage{};
    const auto start = std::chrono::steady_clock::now();
    status = runTekmo(file, &usage, which);
    *cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                  1e-6 * static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec);
    *peak = static_cast<double>(usage.ru_maxrss) / 1024.0;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  };
  for (auto _ : state) {
    double otherPeak = 0;
    if (against) otherWall = timed(against, &otherCpu, &otherPeak);
    wall = timed(output, &cpu, &peakMB);
  }
  std::remove(file.c_str());
  // Refused (2) or killed means the input is not one the limits allow, or the run outgrew them.
  if (status != 0 && status != 1)
    state.SkipWithError(("tekmo exited with status " + std::to_string(status)).c_str());
  state.counters["wall_s"] = wall;
  state.counters["cpu_s"] = cpu;
  state.counters["peak_MB"] = peakMB;
  state.counters["exit"] = status;
  if (against && otherWall > 0) state.counters["x_wall"] = wall / otherWall;
  if (against && otherCpu > 0) state.counters["x_cpu"] = cpu / otherCpu;
}
void LargestRun(benchmark::State& state) {
  const Largest& largest = kLargest[state.range(0)];
  state.SetLabel(largest.what);
  measure(state, largest.make());
}
BENCHMARK(LargestRun)
    ->DenseRange(0, static_cast<int>(std::size(kLargest)) - 1)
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

}  // namespace
