// The driver's full run of a type: create, apply settings, assignments to a fixed point, equations of
// every object, cross-check. DriverRun runs TESTLIB.so beside this binary, or the library TEKMO_LIBRARY
// names (type TEKMO_BENCH_TYPE, else the library's main type); DriverRunVORTA3 runs the default
// reactor of VORTA3.so beside this binary. The argument is the number of components; the counters
// give what the run stated (equations, operators and terms, events recorded), the time per event and
// the memory the run held at its peak, per variable and per event. The series Reactions*,
// ZieglerNattaSitesRun and FreeRadicalMonomersRun grow the reactor's kinetics (see below).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/arrays.h"
#include "host/recorder.h"
#include "host/run/driver.h"
#include "host/run/setting_rules.h"
#include "models/setting_rules.h"
#include "tools/tekmo/case_file.h"

// Every heap block of the process is counted here, whoever asks (this program, the host, the model
// library, operator new): malloc and its kin are taken over and passed on to the C library's own, so
// the bytes in use and their peak are known at every moment.
#include <malloc.h>

extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* __libc_memalign(size_t, size_t);
void __libc_free(void*);
}

namespace {
std::atomic<int64_t> g_bytesInUse{0}, g_peakBytes{0};

void* counted(void* block) {
  if (block) {
    const int64_t now = g_bytesInUse += static_cast<int64_t>(malloc_usable_size(block));
    for (int64_t peak = g_peakBytes; now > peak && !g_peakBytes.compare_exchange_weak(peak, now);) {
    }
  }
  return block;
}

void uncount(void* block) {
  if (block) g_bytesInUse -= static_cast<int64_t>(malloc_usable_size(block));
}
}  // namespace

extern "C" {
void* malloc(size_t size) { return counted(__libc_malloc(size)); }
void* calloc(size_t n, size_t size) { return counted(__libc_calloc(n, size)); }
void* realloc(void* block, size_t size) {
  if (!block) return malloc(size);
  const int64_t was = static_cast<int64_t>(malloc_usable_size(block));
  void* moved = __libc_realloc(block, size);
  if (moved || size == 0) g_bytesInUse -= was;  // realloc(p, 0) frees p
  return counted(moved);
}
void free(void* block) {
  uncount(block);
  __libc_free(block);
}
void* memalign(size_t alignment, size_t size) { return counted(__libc_memalign(alignment, size)); }
void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }
int posix_memalign(void** out, size_t alignment, size_t size) {
  void* block = memalign(alignment, size);
  if (!block) return ENOMEM;
  *out = block;
  return 0;
}
}

namespace {

// The settings are held to the model families' own rules, as tekmo holds them.
const bool rulesInUse = [] {
  tekmo::useSettingRules(vorta3::settingRules());
  return true;
}();

// The variables and parameters of the tree under root, array elements included.
size_t countVariables(QZ_ModelType& root) {
  size_t n = 0;
  auto count = [&n](auto& self, QZ_Containable* p) -> void {
    if (QZ_Matrix* array = p->AsMatrix()) {
      for (const QZ_Matrix::Entry* entry : array->Entries())
        if (!entry->element->AsModel()) self(self, entry->element);
    } else if (p->AsProperty() && !p->AsContainer()) {
      ++n;
    }
  };
  for (const auto& [model, depth] : tekmo::objectTree(root))
    for (QZ_Containable* p : model->Properties()) count(count, p);
  return n;
}

std::string besideThisBinary(const char* file) { return tekmo::programDirectory() + "/" + file; }

// How far each iteration goes: the whole run, or the lifecycle before the equations.
enum class Stage { Run, Lifecycle };

// The first run of each benchmark and size: the benchmark calls a function again as it settles on a
// number of iterations, and only its first run finds the state fresh.
struct ColdRun {
  double seconds = 0;
  size_t events = 0;
  int64_t peak = 0;
};
std::map<std::string, ColdRun>& coldRuns() {
  static std::map<std::string, ColdRun> runs;
  return runs;
}

// The CPU time of this thread, as the benchmark times its iterations (the kernel's time on its
// behalf, clearing fresh pages, included), so that a busy machine does not count against the cold run.
double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// Settings of state.range(0) components (none: the type's own), with four feeds for the test
// library's tank, which has a feed multiport.
tekmo::Settings componentSettings(const benchmark::State& state, bool feeds,
                                  std::vector<tekmo::Settings::Value> values = {}, bool components = true) {
  tekmo::Settings settings;
  if (components) {
    settings.components.emplace();
    for (int i = 0; i < state.range(0); ++i) settings.components->push_back("C" + std::to_string(i));
  }
  if (feeds)
    for (int i = 0; i < 4; ++i) settings.connections.push_back({"IN_F", "S" + std::to_string(i)});
  settings.values = std::move(values);
  return settings;
}

// What a series keeps of the first size it runs, for the slope of each later one.
struct SeriesStart {
  int64_t units = 0;
  double seconds = 0, events = 0, equations = 0, bytes = 0;
};
std::map<std::string, SeriesStart>& seriesStarts() {
  static std::map<std::string, SeriesStart> starts;
  return starts;
}

// units: what the run grows with (reactions, sites, monomers), 0 for none. A series of sizes
// gives each figure per unit and, from the second size on, its slope from the first: the cost of
// one more unit, start-up left out.
void run(benchmark::State& state, const char* name, const std::string& path, const char* type,
         const tekmo::Settings& settings, Stage stage = Stage::Run, int64_t units = 0) {
  // A series' case as a file for tekmo, NAME-SIZE.json in the folder TEKMO_BENCH_CASES names, to run
  // it alone (under a profiler, say).
  if (const char* folder = std::getenv("TEKMO_BENCH_CASES"); units > 0 && folder && *folder)
    std::ofstream(std::string(folder) + "/" + name + "-" + std::to_string(units) + ".json")
        << tekmo::cli::caseText(settings);
  std::string error;
  const auto library = tekmo::Library::open(path, &error);
  if (!library) {
    state.SkipWithError(error.c_str());
    return;
  }

  size_t equations = 0, variables = 0;
  int64_t peak = 0;
  int64_t before = 0;  // the bytes in use when the measured run began
  double untimed = 0;  // seconds spent counting, not running
  std::vector<std::string> problems;
  // One whole run, the session's end included; false with the error given to the state. The peak and
  // the variables are read outside the timing when timed by the benchmark.
  auto once = [&](bool timed) -> bool {
    tekmo::Session session(*library);
    if (!session.create(type ? type : library->mainType(), &error) || !session.apply(settings, &error)) {
      state.SkipWithError(error.c_str());
      return false;
    }
    if (stage == Stage::Lifecycle) {
      benchmark::DoNotOptimize(tekmo::prepare(*session.root(), problems));
    } else {
      const tekmo::RunReport report = session.run();
      if (units > 0 && !report.ok()) {  // a series' case is one a user could run
        state.SkipWithError(report.problems.front().c_str());
        return false;
      }
      equations = 0;
      for (const auto& m : report.models) equations += static_cast<size_t>(m.stated);
      benchmark::DoNotOptimize(report.problems.size());
    }
    const double counting = threadSeconds();
    if (timed) state.PauseTiming();
    peak = g_peakBytes - before;
    variables = countVariables(*session.root());
    if (timed) state.ResumeTiming();
    untimed += threadSeconds() - counting;
    return true;
  };

  // The cold run, before the timed ones, in the freshest state this process can give: the recorder's
  // log emptied and the heap's free memory handed back to the system, so that the run touches new
  // pages as a single run of tekmo does. Every size is measured so; the warm mean follows.
  const std::string key = std::string(name) + "/" + std::to_string(state.range(0));
  if (!coldRuns().count(key)) {
    tekmo::recorder().clear();
    malloc_trim(0);
    g_peakBytes = before = g_bytesInUse;
    const double start = threadSeconds();
    if (!once(false)) return;
    const double seconds = threadSeconds() - start - untimed;
    coldRuns()[key] = {seconds, tekmo::recorder().size(), peak};
  }

  for (auto _ : state) {
    tekmo::recorder().clear();
    state.PauseTiming();
    g_peakBytes = before = g_bytesInUse;
    state.ResumeTiming();
    if (!once(true)) return;
  }
  // What the run recorded: the reactor's equations state terms that grow with the square of the
  // component count (a flash's procedure equations name every input), so the time per event says
  // whether the run's cost follows what it states.
  const size_t terms =
      tekmo::recorder().count(tekmo::EventKind::AddOp) + tekmo::recorder().count(tekmo::EventKind::AddTerm);
  const auto events = static_cast<double>(tekmo::recorder().size());
  state.counters["equations"] = static_cast<double>(equations);
  state.counters["terms"] = static_cast<double>(terms);
  state.counters["events"] = events;
  // Seconds per event measured alike at every size: per_event the mean of the timed runs, which all
  // follow the cold one, and cold_per_event the first run's (count-variable time is not in either).
  state.counters["per_event"] =
      benchmark::Counter(events, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  const ColdRun& cold = coldRuns()[key];
  state.counters["cold_per_event"] = cold.events ? cold.seconds / static_cast<double>(cold.events) : 0.0;
  // The peak of what the run held (objects, log, everything made while it ran) against what it made:
  // the cold run's, as one run of tekmo holds it (a warm run finds the log's blocks of the run
  // before, which warm_peak_bytes leaves out).
  state.counters["variables"] = static_cast<double>(variables);
  state.counters["peak_bytes"] = static_cast<double>(cold.peak);
  state.counters["bytes_per_variable"] = variables ? static_cast<double>(cold.peak) / variables : 0.0;
  state.counters["bytes_per_event"] = events ? static_cast<double>(cold.peak) / events : 0.0;
  state.counters["warm_peak_bytes"] = static_cast<double>(peak);
  if (units > 0) {
    const SeriesStart now{units, cold.seconds, static_cast<double>(cold.events),
                          static_cast<double>(equations), static_cast<double>(cold.peak)};
    auto figures = [&](const char* suffix, const SeriesStart& from) {
      const auto n = static_cast<double>(now.units - from.units);
      state.counters[std::string("seconds_") + suffix] = (now.seconds - from.seconds) / n;
      state.counters[std::string("events_") + suffix] = (now.events - from.events) / n;
      state.counters[std::string("equations_") + suffix] = (now.equations - from.equations) / n;
      state.counters[std::string("bytes_") + suffix] = (now.bytes - from.bytes) / n;
    };
    figures("per_unit", SeriesStart{});
    const auto [start, first] = seriesStarts().try_emplace(name, now);
    if (!first && start->second.units < units) figures("slope", start->second);
  }
  tekmo::recorder().clear();
}

void DriverRun(benchmark::State& state) {
  const char* library = std::getenv("TEKMO_LIBRARY");
  const bool own = library && *library;
  run(state, "DriverRun", own ? library : besideThisBinary("TESTLIB.so"), std::getenv("TEKMO_BENCH_TYPE"),
      componentSettings(state, !own));
}
BENCHMARK(DriverRun)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void DriverRunVORTA3(benchmark::State& state) {
  run(state, "DriverRunVORTA3", besideThisBinary("VORTA3.so"), nullptr, componentSettings(state, false));
}
BENCHMARK(DriverRunVORTA3)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The lifecycle alone, without the equations: create, settings, then SetDims and the assignments of
// every object to a fixed point. What it costs grows with the objects the components make, where
// the equations' cost grows with what they state.
void DriverPrepareVORTA3(benchmark::State& state) {
  run(state, "DriverPrepareVORTA3", besideThisBinary("VORTA3.so"), nullptr, componentSettings(state, false),
      Stage::Lifecycle);
}
BENCHMARK(DriverPrepareVORTA3)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A large index set: SEGSSET of N segments in the default reactor, with the reactor's own components.
void DriverRunVORTA3Segments(benchmark::State& state) {
  std::string segments = "1\":";  // appended, not concatenated: GCC 12 warns on a chain of + here
  segments += std::to_string(state.range(0));
  segments += '"';
  run(state, "DriverRunVORTA3Segments", besideThisBinary("VORTA3.so"), nullptr,
      componentSettings(state, false, {{"SEGSSET", segments}}, false));
}
BENCHMARK(DriverRunVORTA3Segments)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

// ---- the kinetics by size -------------------------------------------------------------------------
// Cases of the default reactor written as a user writes them (the sample cases of the tests), grown
// to n reactions of one class, n catalyst sites or n monomers. Each size runs once after its cold
// run; the counters give each figure per unit and its slope from the series' first size.

// A name list as a set's text: each name closed by a double quote.
std::string nameList(const std::vector<std::string>& names) {
  std::string out;
  for (const std::string& n : names) out += n + '"';
  return out;
}

// The reaction classes of a chemistry, as ACTIVECLS names them; the user's reactions come last.
const char* const kClasses[] = {"PowerLaw", "LHHW", "Equil", "Custom"};
const char* const kReactionSeries[] = {"ReactionsPowerLaw", "ReactionsLHHW", "ReactionsEquil",
                                       "ReactionsCustom", "ReactionsUser"};

// n reactions of a class over five components, reaction i turning one into the next, in one chemistry.
tekmo::Settings chemistryCase(size_t cls, int n) {
  const std::vector<std::string> components = {"A", "B", "C", "D", "E"};
  const bool custom = std::string(kClasses[cls]) == "Custom";
  tekmo::Settings s;
  s.components = components;
  s.values = {
      {"VALIDPHASES", custom ? "Vapor-Liquid" : "Liquid-Only"}, {"NRXNCFG", "1"}, {"IRXNCFG(1)", "CFG1"}};
  tekmo::Settings::GlobalStructure g{"CFG1", "KOBRXNCFG", {}};
  auto set = [&g](std::string name, std::string text) {
    g.values.push_back({std::move(name), std::move(text)});
  };
  std::vector<std::string> reactions;
  for (int i = 1; i <= n; ++i) reactions.push_back("R" + std::to_string(i));
  set("RXNSET", nameList(reactions));
  set("NCLS", "1");
  set("NCONCTYPE", "1");
  set("ACTIVECLS(1)", kClasses[cls]);
  for (int i = 1; i <= n; ++i) {
    const std::string r = "\"" + reactions[i - 1] + "\"";
    set("RXNLIST(" + std::to_string(i) + ")", reactions[i - 1]);
    set("RXNCLS(" + r + ", 1)", "1");
    set("RXNCLS(" + r + ", 2)", "1");
    set("RXNCONCTYPE(" + r + ")", "1");
  }
  set("ACTIVECONCTYPE(1, 1)", "Liquid");
  set("ACTIVECONCTYPE(1, 2)", "Molarity");
  set("CLSCONCTYPE(1)", "1");
  set("CALCHEATOFREACTION", "No");
  std::vector<std::vector<size_t>> touching(components.size());  // the reactions of each component
  for (int i = 1; i <= n; ++i) {
    const size_t from = static_cast<size_t>(i - 1) % components.size(), to = (from + 1) % components.size();
    touching[from].push_back(static_cast<size_t>(i - 1));
    touching[to].push_back(static_cast<size_t>(i - 1));
    const std::string p = "RXNPARAM(\"" + reactions[static_cast<size_t>(i - 1)] + "\").";
    set(p + "PHASE", "Liquid");
    set(p + "REACTANTS", components[from] + '"');
    set(p + "PRODUCTS", components[to] + '"');
    set(p + "ACTIVECOMPS", components[from] + '"');
    if (std::string(kClasses[cls]) == "LHHW") {
      set(p + "LHHW(1).NADSTERM", "2");
      set(p + "LHHW(1).ADSPARAM(1).ACTIVECOMPS", components[from] + '"');
      set(p + "LHHW(1).ADSPARAM(2).ACTIVECOMPS", components[from] + '"' + components[to] + '"');
    } else if (custom) {
      set(p + "CUSTOM(1).VARNAMELIST", "V1\"V2\"");
      set(p + "CUSTOM(1).CUSTOMVARS(\"V1\").VARTYPE", "Fugacity");
      set(p + "CUSTOM(1).CUSTOMVARS(\"V1\").VARPHASE", "Liquid");
      set(p + "CUSTOM(1).CUSTOMVARS(\"V2\").VARTYPE", "Mole Fraction");
      set(p + "CUSTOM(1).CUSTOMVARS(\"V2\").VARPHASE", "Vapor");
    }
  }
  for (size_t c = 0; c < components.size(); ++c) {
    if (touching[c].empty()) continue;
    const std::string stoich = "CSTOICH(\"Liquid\", \"" + components[c] + "\").";
    std::vector<std::string> active;
    for (size_t r : touching[c]) active.push_back(reactions[r]);
    set(stoich + "ACTIVERXN", nameList(active));
    for (size_t r : touching[c])
      set(stoich + "COEF(\"" + reactions[r] + "\")", r % components.size() == c ? "-1" : "1");
  }
  s.globalStructures.push_back(std::move(g));
  return s;
}

// n user reactions of one user model.
tekmo::Settings userCase(int n) {
  tekmo::Settings s;
  s.components = {"A", "B", "C"};
  s.values = {{"VALIDPHASES", "Vapor-Liquid"}, {"NURID", "1"},
              {"MODTYPE", "KOLVEN"},           {"USR(1, 1).NR", std::to_string(n)},
              {"USR(1, 1).DISTI_IHLBAS", "2"}, {"USR(1, 1).DISTI_IHVBAS", "1"}};
  return s;
}

void ReactionsRun(benchmark::State& state, size_t series) {
  const int n = static_cast<int>(state.range(0));
  run(state, kReactionSeries[series], besideThisBinary("VORTA3.so"), nullptr,
      series < std::size(kClasses) ? chemistryCase(series, n) : userCase(n), Stage::Run, n);
}

// A Ziegler-Natta polymerisation of two monomers on n catalyst sites.
void ZieglerNattaSitesRun(benchmark::State& state) {
  tekmo::Settings s;
  s.components = {"CAT", "COCAT", "A", "B", "H2", "POL"};
  s.componentOptions = {{"POLYMER", {"POL"}},
                        {"CATALYST", {"CAT"}},
                        {"SEGMENTS", {"SA", "SB"}},
                        {"SITES", {std::to_string(state.range(0))}},
                        {"POLY-ATT", {"LSEFLOW", "LSSFLOW", "SSFLOW", "SZMOM", "SSMOM"}},
                        {"CATA-ATT", {"CPSFLOW", "CDSFLOW", "CVSFLOW"}}};
  s.values = {{"POLYMER_IN_PRODUCT", "Yes"},
              {"VALIDPHASES", "Liquid-Only"},
              {"POLMETHOD", "Equation"},
              {"POLKINETICS", "Zeigler Natta"},
              {"OPENZN", "ZN1"}};
  s.globalStructures.push_back({"ZN1",
                                "ZNGLOBAL",
                                {{"CATALYST(1)", "CAT"},
                                 {"NCOCAT", "1"},
                                 {"COCATALYST(1)", "COCAT"},
                                 {"NMON", "2"},
                                 {"MONOMER(1)", "A"},
                                 {"MONOMER(2)", "B"},
                                 {"NH2", "1"},
                                 {"HYDROGEN(1)", "H2"},
                                 {"SEGMON(\"A\")", "SA"},
                                 {"SEGMON(\"B\")", "SB"},
                                 {"REACTION(\"ACT-COCAT\")", "Yes"},
                                 {"REACTION(\"CHAIN-INI\")", "Yes"},
                                 {"REACTION(\"PROPAGATION\")", "Yes"},
                                 {"REACTION(\"CHAT-H2\")", "Yes"},
                                 {"REACTION(\"DEACT-SPON\")", "Yes"}}});
  s.connections = {{"IN_F", "F1"}, {"OUT_P", "P1"}};
  run(state, "ZieglerNattaSitesRun", besideThisBinary("VORTA3.so"), nullptr, s, Stage::Run, state.range(0));
}
BENCHMARK(ZieglerNattaSitesRun)->Arg(1)->Arg(10)->Arg(100)->Iterations(1)->Unit(benchmark::kMillisecond);

// A free-radical polymerisation of n monomers, each its own segment.
void FreeRadicalMonomersRun(benchmark::State& state) {
  const auto n = static_cast<int>(state.range(0));
  tekmo::Settings s;
  s.components = {"INI"};
  std::vector<std::string> segments;
  tekmo::Settings::GlobalStructure g{
      "FR1", "FRGLOBAL2", {{"INITIATOR(1)", "INI"}, {"NMON", std::to_string(n)}}};
  for (int i = 1; i <= n; ++i) {
    const std::string monomer = "M" + std::to_string(i), segment = "S" + std::to_string(i);
    s.components->push_back(monomer);
    segments.push_back(segment);
    g.values.push_back({"MONOMER(" + std::to_string(i) + ")", monomer});
    g.values.push_back({"SEGMON(\"" + monomer + "\")", segment});
  }
  s.components->push_back("POL");
  for (const char* reaction : {"INIT-DEC", "CHAIN-INI", "PROPAGATION", "TERM-COMB"})
    g.values.push_back({"REACTION(\"" + std::string(reaction) + "\")", "Yes"});
  g.values.push_back({"NGEL", "1"});
  s.componentOptions = {
      {"POLYMER", {"POL"}}, {"SEGMENTS", segments}, {"POLY-ATT", {"ZMOM", "SFLOW", "SMOM", "TMOM"}}};
  s.values = {{"VALIDPHASES", "Liquid-Only"},
              {"POLYMER_IN_PRODUCT", "Yes"},
              {"POLMETHOD", "Equation"},
              {"POLKINETICS", "Free-Radical"},
              {"OPENFR", "FR1"},
              {"POLYMER_IN_FEED(\"F1\")", "Yes"}};
  s.globals = {{"DISTRIBUTION", "On"}};
  s.globalStructures.push_back(std::move(g));
  s.connections = {{"IN_F", "F1"}, {"OUT_P", "P1"}};
  run(state, "FreeRadicalMonomersRun", besideThisBinary("VORTA3.so"), nullptr, s, Stage::Run, n);
}
BENCHMARK(FreeRadicalMonomersRun)
    ->Arg(1)
    ->Arg(5)
    ->Arg(10)
    ->Arg(20)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Power-law reactions from one to 3,000, and 100 and 1,000 of each other class.
const bool kReactionSeriesRegistered = [] {
  for (size_t series = 0; series < std::size(kReactionSeries); ++series) {
    auto* b = benchmark::RegisterBenchmark(kReactionSeries[series], ReactionsRun, series);
    for (int n : series == 0 ? std::vector<int>{1, 10, 100, 1000, 3000} : std::vector<int>{100, 1000})
      b->Arg(n);
    b->Iterations(1)->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
