// A full run of the default reactor through the driver (create, settings, assignments to a fixed
// point, equations of every object, checks) with one connection on each of its feed and outlet
// multiports, at 20 and 40 components. ReactorRun times the run and its stages (setup_ms: create and
// apply the settings; run_ms: lifecycle and checks; end_ms: the session's end, where the texts of the
// recorded events are made before their objects go). RecorderReplay times storing the same run's
// events in a fresh recorder, each as the host records it (its texts made only when the log is
// read). ReactorEquations times the equation stage alone against the recording of its own events.
// PolymerCaseRun times the run of the two ready polymer cases (free radical, Ziegler-Natta) beside the
// default reactor's. The counters give the times per emitted operator or term; the summary at the end
// puts them side by side with the 40/20 ratio of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/equations.h"
#include "host/recorder.h"
#include "host/run/driver.h"
#include "host/run/setting_rules.h"
#include "models/setting_rules.h"
#include "tools/tekmo/case_file.h"

namespace {

// The settings are held to the model families' own rules, as tekmo holds them.
const bool rulesInUse = [] {
  tekmo::useSettingRules(vorta3::settingRules());
  return true;
}();

std::string besideThisBinary(const char* file) { return tekmo::programDirectory() + "/" + file; }

const tekmo::Library* reactorLibrary(std::string* error) {
  static std::unique_ptr<tekmo::Library> library = tekmo::Library::open(besideThisBinary("VORTA3.so"), error);
  return library.get();
}

tekmo::Settings settingsFor(int components) {
  tekmo::Settings s;
  s.components.emplace();
  for (int i = 0; i < components; ++i) s.components->push_back("C" + std::to_string(i));
  s.connections = {{"IN_F", "F1"}, {"OUT_P", "P1"}, {"OUT_L", "L1"}, {"OUT_V", "V1"}};
  return s;
}

using Clock = std::chrono::steady_clock;

// Seconds spent in the three stages of a run: creating the object and applying the settings, the
// lifecycle and checks (Session::run), and the end of the session (the objects go, and the texts of
// the events that name them are made first).
struct Stages {
  double setup = 0, run = 0, end = 0;
};

// One run; the recorder holds its events afterwards. False with *error when it cannot run.
bool runOnce(const tekmo::Library& library, const tekmo::Settings& settings, std::string* error,
             Stages* stages = nullptr) {
  tekmo::recorder().clear();
  const Clock::time_point start = Clock::now();
  Clock::time_point ran;
  {
    tekmo::Session session(library);
    if (!session.create(library.mainType(), error) || !session.apply(settings, error)) return false;
    const Clock::time_point applied = Clock::now();
    const tekmo::RunReport report = session.run();
    benchmark::DoNotOptimize(report.problems.size());
    ran = Clock::now();
    if (stages) {
      stages->setup += std::chrono::duration<double>(applied - start).count();
      stages->run += std::chrono::duration<double>(ran - applied).count();
    }
  }
  if (stages) stages->end += std::chrono::duration<double>(Clock::now() - ran).count();
  return true;
}

// The operators and terms the objects emitted in the recorded run.
size_t emittedTerms() {
  return tekmo::recorder().count(tekmo::EventKind::AddOp) +
         tekmo::recorder().count(tekmo::EventKind::AddTerm);
}

// Mean seconds per iteration by benchmark and component count, the fastest repetition's, for the
// summary.
std::map<std::string, std::map<int, double>>& means() {
  static std::map<std::string, std::map<int, double>> m;
  return m;
}
void keep(const char* benchmark, int components, double seconds) {
  auto& m = means()[benchmark];
  if (!m.count(components) || seconds < m[components]) m[components] = seconds;
}
std::map<int, size_t>& termCounts() {
  static std::map<int, size_t> m;
  return m;
}

// Seconds per run and emitted operators and terms of each polymer case, for the summary.
struct CaseRun {
  double seconds = 0;
  size_t terms = 0;
};
std::map<std::string, CaseRun>& polymerRuns() {
  static std::map<std::string, CaseRun> m;
  return m;
}

void ReactorRun(benchmark::State& state) {
  std::string error;
  const tekmo::Library* library = reactorLibrary(&error);
  if (!library) {
    state.SkipWithError(error.c_str());
    return;
  }
  const int components = static_cast<int>(state.range(0));
  const tekmo::Settings settings = settingsFor(components);
  Stages stages;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    if (!runOnce(*library, settings, &error, &stages)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const size_t terms = emittedTerms();
  tekmo::recorder().clear();
  keep("run", components, seconds / static_cast<double>(state.iterations()));
  termCounts()[components] = terms;
  state.counters["terms"] = static_cast<double>(terms);
  const double n = static_cast<double>(state.iterations());
  state.counters["setup_ms"] = 1e3 * stages.setup / n;
  state.counters["run_ms"] = 1e3 * stages.run / n;
  state.counters["end_ms"] = 1e3 * stages.end / n;
  state.counters["per_term"] =
      benchmark::Counter(static_cast<double>(terms),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(ReactorRun)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// The ready polymer cases, by the benchmark's argument.
const char* const kPolymerCases[] = {"free_radical_case.json", "ziegler_natta_case.json"};

void PolymerCaseRun(benchmark::State& state) {
  std::string error;
  const tekmo::Library* library = reactorLibrary(&error);
  if (!library) {
    state.SkipWithError(error.c_str());
    return;
  }
  const char* file = kPolymerCases[state.range(0)];
  std::ifstream in(std::string(VORTA3_TEST_DATA) + "/" + file);
  std::ostringstream text;
  text << in.rdbuf();
  tekmo::Settings settings;
  try {
    settings = tekmo::cli::readCaseText(text.str(), file);
  } catch (const std::exception& e) {
    state.SkipWithError(e.what());
    return;
  }
  state.SetLabel(file);
  const Clock::time_point start = Clock::now();
  for (auto _ : state) {
    if (!runOnce(*library, settings, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  const size_t terms = emittedTerms();
  tekmo::recorder().clear();
  polymerRuns()[file] = {seconds / static_cast<double>(state.iterations()), terms};
  state.counters["terms"] = static_cast<double>(terms);
  state.counters["per_term"] =
      benchmark::Counter(static_cast<double>(terms),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(PolymerCaseRun)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the host kept of one event when it recorded it: its kind, the objects and the number; the
// texts are made from them when the log is read.
struct Stored {
  tekmo::EventKind kind;
  const void* object;
  const void* container;
  int64_t number;
  int stmt;
};

// The recorded events as the host kept them.
std::vector<Stored> storedEvents() {
  std::vector<Stored> events;
  for (const tekmo::Event& e : tekmo::recorder().events())
    events.push_back({e.kind, e.object, e.container, e.number, e.stmt});
  return events;
}

// Stores the events in a fresh recorder.
void replay(tekmo::Recorder& fresh, const std::vector<Stored>& events) {
  fresh.clear();
  for (const Stored& s : events) {
    tekmo::Event& e = fresh.add(s.kind);
    e.object = s.object;
    e.container = s.container;
    e.number = s.number;
    e.stmt = s.stmt;
  }
  benchmark::DoNotOptimize(fresh.size());
}

void RecorderReplay(benchmark::State& state) {
  std::string error;
  const tekmo::Library* library = reactorLibrary(&error);
  const int components = static_cast<int>(state.range(0));
  if (!library || !runOnce(*library, settingsFor(components), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<Stored> events = storedEvents();
  const size_t terms = emittedTerms();
  tekmo::recorder().clear();

  tekmo::Recorder fresh;
  const Clock::time_point start = Clock::now();
  for (auto _ : state) replay(fresh, events);
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  keep("replay", components, seconds / static_cast<double>(state.iterations()));
  state.counters["events"] = static_cast<double>(events.size());
  state.counters["per_term"] =
      benchmark::Counter(static_cast<double>(terms),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(RecorderReplay)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

// The equation stage alone: SetUpEquations and JacPattern of every object of a run's tree (with the
// driver's checks of each), stated again and again, each time into empty records as in a run;
// raw_per_term is the recording of the events of one such stating.
void ReactorEquations(benchmark::State& state) {
  std::string error;
  const tekmo::Library* library = reactorLibrary(&error);
  const int components = static_cast<int>(state.range(0));
  if (!library) {
    state.SkipWithError(error.c_str());
    return;
  }
  tekmo::recorder().clear();
  tekmo::Session session(*library);
  if (!session.create(library->mainType(), &error) || !session.apply(settingsFor(components), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const tekmo::RunReport report = session.run();
  std::vector<std::string> problems;
  // As in a run, every object states into an empty record: what the last stating handed over goes
  // first (untimed), and with it the texts of the events that name it are made.
  auto forget = [&] {
    for (const tekmo::ModelReport& m : report.models) m.model->Equations().clearExpressions();
    tekmo::recorder().clear();
  };
  auto stateAll = [&] {
    for (const tekmo::ModelReport& m : report.models) tekmo::stateEquations(*m.model, problems);
    problems.clear();
  };
  forget();
  stateAll();
  const std::vector<Stored> events = storedEvents();
  const size_t terms = emittedTerms();

  double seconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    forget();
    state.ResumeTiming();
    const Clock::time_point start = Clock::now();
    stateAll();
    seconds += std::chrono::duration<double>(Clock::now() - start).count();
  }
  keep("equations", components, seconds / static_cast<double>(state.iterations()));

  tekmo::Recorder fresh;
  const int rounds = static_cast<int>(std::max<benchmark::IterationCount>(state.iterations(), 20));
  const Clock::time_point replayed = Clock::now();
  for (int k = 0; k < rounds; ++k) replay(fresh, events);
  const double raw = std::chrono::duration<double>(Clock::now() - replayed).count() / rounds;
  keep("equations replay", components, raw);
  termCounts()[components] = terms;
  forget();  // the texts of what the session stated are never read

  state.counters["terms"] = static_cast<double>(terms);
  state.counters["events"] = static_cast<double>(events.size());
  state.counters["per_term"] =
      benchmark::Counter(static_cast<double>(terms),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["raw_per_term"] = raw / static_cast<double>(terms);
}
BENCHMARK(ReactorEquations)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond);

void printSummary() {
  auto& m = means();
  for (int n : {20, 40}) {
    if (!m["run"].count(n) || !m["replay"].count(n) || !termCounts()[n]) continue;
    const double terms = static_cast<double>(termCounts()[n]);
    std::printf(
        "%d components: %zu operators and terms, run %.1f ns per term, raw recording %.1f ns per term, "
        "ratio %.2f\n",
        n, termCounts()[n], 1e9 * m["run"][n] / terms, 1e9 * m["replay"][n] / terms,
        m["run"][n] / m["replay"][n]);
  }
  for (int n : {20, 40}) {
    if (!m["equations"].count(n) || !m["equations replay"].count(n) || !termCounts()[n]) continue;
    const double terms = static_cast<double>(termCounts()[n]);
    std::printf(
        "%d components, equations only: %.1f ns per term, raw recording %.1f ns per term, ratio %.2f\n", n,
        1e9 * m["equations"][n] / terms, 1e9 * m["equations replay"][n] / terms,
        m["equations"][n] / m["equations replay"][n]);
  }
  for (const auto& [file, run] : polymerRuns())
    if (run.terms)
      std::printf("%s: %zu operators and terms, run %.2f ms, %.1f ns per term\n", file.c_str(), run.terms,
                  1e3 * run.seconds, 1e9 * run.seconds / static_cast<double>(run.terms));
  if (m["run"].count(20) && m["run"].count(40))
    std::printf("run time 40/20 components: %.2f\n", m["run"][40] / m["run"][20]);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  printSummary();
  return 0;
}
