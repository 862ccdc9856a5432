// The promises of a run's budget that the model library's own runs cannot show: its objects come
// through operator new, and its long steps look at the time. The test library's LOAD takes what
// they do not (testlib.h): blocks through malloc, calloc, realloc and the host's allocator, and
// processor time spent without a block or a look at the time.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/tekmo/run_tekmo.h"

namespace budgetpromises {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

// The tank with what its assignments take beside their own.
std::vector<std::string> loaded(const std::string& load, const std::string& size,
                                const std::vector<std::string>& budget) {
  return withLibrary({"run", "TESTLIB", "--summary", "--set", "LOAD=" + load, "--set", "LOADSIZE=" + size}) +
         budget;
}

// What this process holds now, resident, in kB: what a process forked from it begins with.
long residentKb() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// tekmo() in a process of its own, so that the run is the one child whose peak it reads: the run's
// status and what it wrote to standard error, and the most it held, resident, in kB (at least what
// this process holds: the shell that starts the run begins as a copy of it).
struct Measured {
  Result r;
  long peakKb = -1;
  double seconds = -1;  // the processor time the run took, its end among it
};

Measured measured(const std::vector<std::string>& words, const std::string& env) {
  const std::string file = testing::TempDir() + "/promises_" + std::to_string(getpid()) + "_measured.txt";
  const pid_t child = fork();
  if (child == 0) {
    const Result r = tekmo(words, env);
    rusage usage = {};
    getrusage(RUSAGE_CHILDREN, &usage);
    const double seconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
    std::ofstream(file) << r.status << ' ' << usage.ru_maxrss << ' ' << seconds << ' ' << r.err;
    _exit(0);
  }
  Measured m;
  int raw = 0;
  if (child < 0 || waitpid(child, &raw, 0) != child) return m;
  std::istringstream in(testsupport::slurp(file));
  in >> m.r.status >> m.peakKb >> m.seconds;
  in.get();
  m.r.err.assign(std::istreambuf_iterator<char>(in), {});
  std::remove(file.c_str());
  return m;
}

// 400 MB taken through each allocator in blocks of 64 kB, each written as it is taken and none
// through operator new, is stopped at a budget of 50 MB in the budget's one line, exit status 2, and
// no run held more than the 50 MB at any moment: every block counts, not only the model library's
// objects.
TEST(TekmoBudgetPromises, BlocksTakenThroughMallocCallocReallocOrTheHostsAllocatorCountTowardTheBudget) {
  constexpr long kBudgetMb = 50;
  // The run's peak counts what this process holds: far below the budget, it is the run's own.
  ASSERT_LT(residentKb(), kBudgetMb * 1024 / 2);
  for (const char* allocator : {"malloc", "calloc", "realloc", "MyAllocate"}) {
    const auto [r, peakKb, seconds] =
        measured(loaded(allocator, "400", {"--memory-budget", std::to_string(kBudgetMb)}),
                 "ulimit -v 2800000; ulimit -t 100;");
    EXPECT_EQ(r.status, 2) << allocator << ": " << r.err;
    EXPECT_EQ(r.err,
              "tekmo: the run passed the 50 MB it may hold while applying the settings: give "
              "--memory-budget more\n")
        << allocator;
    EXPECT_LE(peakKb, kBudgetMb * 1024) << allocator;
    EXPECT_GT(peakKb, 0) << allocator;
  }
}

// A step that takes no block and never looks at the time (20 s of processor time spent in the
// tank's assignments) is ended by the alarm's backstop, half a second of processor time past the
// budget of 1 s: the backstop's own line, made as the budget began, and exit status 2. The step's 20
// s are processor seconds, far past the budget on any machine; the guard of 100 s ends a run the
// backstop missed.
TEST(TekmoBudgetPromises, AStepThatTakesNoBlockIsEndedByTheBackstopInItsOneLine) {
  const Result r = tekmo(loaded("Spin", "20", {"--time-budget", "1"}), "ulimit -t 100;");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_EQ(r.err, "tekmo: the run passed the 1 s of processor time it may take: give --time-budget more\n");
}

// Large blocks taken before any is written, then written through with no block taken between (through
// malloc, and through the host's blocks backed by large pages): the run is stopped as the pages past
// the budget are first touched, before they are held, so no peak passes the budget by more than what
// tekmo holds as the run begins.
TEST(TekmoBudgetPromises, LargeBlocksTakenThenFilledAreStoppedBeforeTheyPassTheBudget) {
  constexpr long kBudgetMb = 100;
  ASSERT_LT(residentKb(), kBudgetMb * 1024 / 4);
  for (const char* load : {"Fill", "FillLarge"}) {
    const auto [r, peakKb, seconds] =
        measured(loaded(load, "200", {"--memory-budget", std::to_string(kBudgetMb)}), "ulimit -v 2800000; ulimit -t 100;");
    EXPECT_EQ(r.status, 2) << load << ": " << r.err;
    EXPECT_EQ(r.err,
              "tekmo: the run passed the 100 MB it may hold while applying the settings: give "
              "--memory-budget more\n")
        << load;
    // What tekmo holds as a run begins: the program and the test library, some 6 MB.
    EXPECT_LE(peakKb, (kBudgetMb + 6) * 1024) << load;
  }
}

// A block taken and never touched takes no memory: a run that takes 1000 MB and writes one of them
// runs to its end within a budget of 100 MB (the tank's problems, exit status 1, as without the load).
TEST(TekmoBudgetPromises, ABlockTakenAndNeverTouchedDoesNotStopARunThatFits) {
  const auto [r, peakKb, seconds] =
      measured(loaded("Untouched", "1000", {"--memory-budget", "100"}), "ulimit -v 2800000; ulimit -t 100;");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_FALSE(contains(r.err, "the run passed")) << r.err;
  EXPECT_LE(peakKb, 100 * 1024);
}

// The time budget counts from the process's start: 3 s of processor time spent before tekmo's main
// (the test library preloaded, its load spending them), before the run's budget begins, leave none of
// a budget of 2 s, and the tank's run of a few milliseconds is stopped (counted from the budget's
// start, it would end with its problems).
TEST(TekmoBudgetPromises, TheTimeBudgetCountsFromTheProcesssStart) {
  const auto [r, peakKb, seconds] =
      measured(loaded("None", "0", {"--time-budget", "2"}),
               "ulimit -t 100; LD_PRELOAD=\"${LD_PRELOAD:+$LD_PRELOAD }" + kLibrary + "\" TESTLIB_SPIN_AT_LOAD=3");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_TRUE(contains(r.err, "tekmo: the run passed the 2 s of processor time it may take while ")) << r.err;
  EXPECT_GE(seconds, 3.0);
}

// A run past its time whose steps never saw the alarm (the step lowers the flag it raises) is not
// reported done: at its end the processor time spent tells, and the run stops in the budget's line.
// The tank runs its assignments twice, so the step spends 2.4 s, ending clear of the alarm's rings
// (every half second, or a sixth where it rings three times sooner).
TEST(TekmoBudgetPromises, ARunPastItsTimeIsNotReportedDone) {
  const auto [r, peakKb, seconds] = measured(loaded("SpinPast", "1.2", {"--time-budget", "1"}), "ulimit -t 100;");
  EXPECT_EQ(r.status, 2) << r.err;
  EXPECT_TRUE(contains(r.err, "tekmo: the run passed the 1 s of processor time it may take while writing the output: "
                              "give --time-budget more\n"))
      << r.err;
  EXPECT_GE(seconds, 2.4);
}

}  // namespace budgetpromises
