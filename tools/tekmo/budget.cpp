#include "tools/tekmo/budget.h"

#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdio>
#include <limits>

namespace tekmo::cli::budget {

namespace {
constexpr size_t kNone = std::numeric_limits<size_t>::max();
// The process's memory is read again after this many bytes are taken, and at every block this large,
// which the run is about to fill: between two looks it grows by less than a look's worth.
constexpr size_t kLookEvery = size_t{2} << 20;
constexpr size_t kLargeBlock = size_t{1} << 20;

// tekmo runs on one thread: the counts are plain.
size_t g_most = kNone;                  // the bytes the process may hold
size_t g_held = 0;                      // what it held at the last look
size_t g_since = 0;                     // bytes taken since
volatile sig_atomic_t g_timeSpent = 0;  // set by the processor-time alarm
Passed g_passed = Passed::Nothing;

void timeSpent(int) { g_timeSpent = 1; }

// The memory the process holds now, in bytes: its resident pages, the program and its libraries
// among them, and what the allocator keeps of blocks given back.
size_t resident() {
  unsigned long pages = 0, residentPages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(f, "%lu %lu", &pages, &residentPages) != 2) residentPages = 0;
    std::fclose(f);
  }
  return static_cast<size_t>(residentPages) * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}
}  // namespace

void hold(int64_t megabytes, int64_t seconds) {
  g_most = static_cast<size_t>(megabytes) << 20;
  g_held = resident();
  g_since = 0;
  g_passed = Passed::Nothing;
  g_timeSpent = 0;
  struct sigaction alarm = {};
  alarm.sa_handler = timeSpent;
  alarm.sa_flags = SA_RESTART;  // output being written goes on
  sigemptyset(&alarm.sa_mask);
  sigaction(SIGPROF, &alarm, nullptr);
  itimerval timer = {};
  timer.it_value.tv_sec = seconds;
  setitimer(ITIMER_PROF, &timer, nullptr);
}

Passed lift() noexcept {
  const itimerval off = {};
  setitimer(ITIMER_PROF, &off, nullptr);
  g_most = kNone;
  g_timeSpent = 0;
  const Passed passed = g_passed;
  g_passed = Passed::Nothing;
  return passed;
}

bool take(size_t bytes) noexcept {
  if (g_most == kNone) return true;
  // Once passed, every block is refused until the budget is lifted: what unwinds makes nothing more.
  if (g_passed != Passed::Nothing) return false;
  if (g_timeSpent) {
    g_passed = Passed::Time;
    return false;
  }
  const bool large = bytes >= kLargeBlock;
  g_since += bytes;
  if (large || g_since >= kLookEvery) {
    g_held = resident();
    g_since = large ? bytes : 0;  // a large block is held once it is filled
  }
  if (g_held + g_since <= g_most) return true;
  g_passed = Passed::Memory;
  return false;
}

}  // namespace tekmo::cli::budget
