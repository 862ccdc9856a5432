// The driver's full run of a type: create, apply settings, assignments to a fixed point, equations of
// every object, cross-check. Against TESTLIB.so beside this binary, or the library TEKMO_LIBRARY names
// (type TEKMO_BENCH_TYPE, else the library's main type); the argument is the number of components.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "host/driver.h"
#include "host/recorder.h"

namespace {

std::string libraryPath() {
  if (const char* env = std::getenv("TEKMO_LIBRARY"); env && *env) return env;
  char buf[4096];
  const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  const std::string exe(buf, n > 0 ? static_cast<size_t>(n) : 0);
  return exe.substr(0, exe.find_last_of('/') + 1) + "TESTLIB.so";
}

void DriverRun(benchmark::State& state) {
  std::string error;
  const auto library = tekmo::Library::open(libraryPath(), &error);
  if (!library) {
    state.SkipWithError(error.c_str());
    return;
  }
  const char* type = std::getenv("TEKMO_BENCH_TYPE");
  tekmo::Settings settings;
  settings.components.emplace();
  for (int i = 0; i < state.range(0); ++i) settings.components->push_back("C" + std::to_string(i));
  if (!std::getenv("TEKMO_LIBRARY"))  // the test library's tank has a feed multiport
    for (int i = 0; i < 4; ++i) settings.connections.push_back({"IN_F", "S" + std::to_string(i)});

  size_t equations = 0;
  for (auto _ : state) {
    tekmo::recorder().clear();
    tekmo::Session session(*library);
    if (!session.create(type ? type : library->mainType(), &error) || !session.apply(settings, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    const tekmo::RunReport report = session.run();
    equations = 0;
    for (const auto& m : report.models) equations += static_cast<size_t>(m.stated);
    benchmark::DoNotOptimize(report.problems.size());
  }
  state.counters["equations"] = static_cast<double>(equations);
  tekmo::recorder().clear();
}

BENCHMARK(DriverRun)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
