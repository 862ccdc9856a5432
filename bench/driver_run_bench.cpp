// The driver's full run of a type: create, apply settings, assignments to a fixed point, equations of
// every object, cross-check. DriverRun runs TESTLIB.so beside this binary, or the library TEKMO_LIBRARY
// names (type TEKMO_BENCH_TYPE, else the library's main type); DriverRunVORTA3 runs the default
// reactor of VORTA3.so beside this binary. The argument is the number of components; the counters
// give what the run stated (equations, operators and terms, events recorded), the time per event and
// the memory the run held at its peak, per variable and per event.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/arrays.h"
#include "host/driver.h"
#include "host/recorder.h"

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

void run(benchmark::State& state, const char* name, const std::string& path, const char* type, bool feeds,
         Stage stage = Stage::Run, std::vector<tekmo::Settings::Value> values = {}, bool components = true) {
  std::string error;
  const auto library = tekmo::Library::open(path, &error);
  if (!library) {
    state.SkipWithError(error.c_str());
    return;
  }
  tekmo::Settings settings;
  if (components) {  // else the type's own
    settings.components.emplace();
    for (int i = 0; i < state.range(0); ++i) settings.components->push_back("C" + std::to_string(i));
  }
  if (feeds)  // the test library's tank has a feed multiport
    for (int i = 0; i < 4; ++i) settings.connections.push_back({"IN_F", "S" + std::to_string(i)});

  settings.values = std::move(values);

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
  tekmo::recorder().clear();
}

void DriverRun(benchmark::State& state) {
  const char* library = std::getenv("TEKMO_LIBRARY");
  const bool own = library && *library;
  run(state, "DriverRun", own ? library : besideThisBinary("TESTLIB.so"), std::getenv("TEKMO_BENCH_TYPE"),
      !own);
}
BENCHMARK(DriverRun)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

void DriverRunVORTA3(benchmark::State& state) {
  run(state, "DriverRunVORTA3", besideThisBinary("VORTA3.so"), nullptr, false);
}
BENCHMARK(DriverRunVORTA3)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// The lifecycle alone, without the equations: create, settings, then SetDims and the assignments of
// every object to a fixed point. What it costs grows with the objects the components make, where
// the equations' cost grows with what they state.
void DriverPrepareVORTA3(benchmark::State& state) {
  run(state, "DriverPrepareVORTA3", besideThisBinary("VORTA3.so"), nullptr, false, Stage::Lifecycle);
}
BENCHMARK(DriverPrepareVORTA3)->Arg(1)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// A large index set: SEGSSET of N segments in the default reactor, with the reactor's own components.
void DriverRunVORTA3Segments(benchmark::State& state) {
  std::string segments = "1\":";  // appended, not concatenated: GCC 12 warns on a chain of + here
  segments += std::to_string(state.range(0));
  segments += '"';
  run(state, "DriverRunVORTA3Segments", besideThisBinary("VORTA3.so"), nullptr, false, Stage::Run,
      {{"SEGSSET", segments}}, false);
}
BENCHMARK(DriverRunVORTA3Segments)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
