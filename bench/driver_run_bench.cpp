// The driver's full run of a type: create, apply settings, assignments to a fixed point, equations of
// every object, cross-check. DriverRun runs TESTLIB.so beside this binary, or the library TEKMO_LIBRARY
// names (type TEKMO_BENCH_TYPE, else the library's main type); DriverRunVORTA3 runs the default
// reactor of VORTA3.so beside this binary. The argument is the number of components; the counters
// give what the run stated (equations, operators and terms, events recorded) and the time per event.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/driver.h"
#include "host/recorder.h"

namespace {

std::string besideThisBinary(const char* file) { return tekmo::programDirectory() + "/" + file; }

// How far each iteration goes: the whole run, or the lifecycle before the equations.
enum class Stage { Run, Lifecycle };

void run(benchmark::State& state, const std::string& path, const char* type, bool feeds,
         Stage stage = Stage::Run) {
  std::string error;
  const auto library = tekmo::Library::open(path, &error);
  if (!library) {
    state.SkipWithError(error.c_str());
    return;
  }
  tekmo::Settings settings;
  settings.components.emplace();
  for (int i = 0; i < state.range(0); ++i) settings.components->push_back("C" + std::to_string(i));
  if (feeds)  // the test library's tank has a feed multiport
    for (int i = 0; i < 4; ++i) settings.connections.push_back({"IN_F", "S" + std::to_string(i)});

  size_t equations = 0;
  std::vector<std::string> problems;
  for (auto _ : state) {
    tekmo::recorder().clear();
    tekmo::Session session(*library);
    if (!session.create(type ? type : library->mainType(), &error) || !session.apply(settings, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    if (stage == Stage::Lifecycle) {
      benchmark::DoNotOptimize(tekmo::prepare(*session.root(), problems));
      continue;
    }
    const tekmo::RunReport report = session.run();
    equations = 0;
    for (const auto& m : report.models) equations += static_cast<size_t>(m.stated);
    benchmark::DoNotOptimize(report.problems.size());
  }
  // What the run recorded: the reactor's equations state terms that grow with the square of the
  // component count (a flash's procedure equations name every input), so the time per event says
  // whether the run's cost follows what it states.
  size_t terms = 0;
  for (const tekmo::Event& e : tekmo::recorder().events())
    terms += e.kind == tekmo::EventKind::AddOp || e.kind == tekmo::EventKind::AddTerm;
  const auto events = static_cast<double>(tekmo::recorder().size());
  state.counters["equations"] = static_cast<double>(equations);
  state.counters["terms"] = static_cast<double>(terms);
  state.counters["events"] = events;
  state.counters["per_event"] =
      benchmark::Counter(events, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  tekmo::recorder().clear();
}

void DriverRun(benchmark::State& state) {
  const char* library = std::getenv("TEKMO_LIBRARY");
  const bool own = library && *library;
  run(state, own ? library : besideThisBinary("TESTLIB.so"), std::getenv("TEKMO_BENCH_TYPE"), !own);
}
BENCHMARK(DriverRun)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void DriverRunVORTA3(benchmark::State& state) { run(state, besideThisBinary("VORTA3.so"), nullptr, false); }
BENCHMARK(DriverRunVORTA3)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The lifecycle alone, without the equations: create, settings, then SetDims and the assignments of
// every object to a fixed point. What it costs grows with the objects the components make, where
// the equations' cost grows with what they state.
void DriverPrepareVORTA3(benchmark::State& state) {
  run(state, besideThisBinary("VORTA3.so"), nullptr, false, Stage::Lifecycle);
}
BENCHMARK(DriverPrepareVORTA3)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
