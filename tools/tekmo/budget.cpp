#include "tools/tekmo/budget.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <limits>

#include "host/alloc.h"
#include "host/time_spent.h"

namespace tekmo::cli::budget {

namespace {
constexpr size_t kNone = std::numeric_limits<size_t>::max();
// The process's memory is read again after this many bytes are taken, and at every block this large,
// which the run is about to fill: between two looks it grows by what it takes and by the pages it
// first touches of blocks taken before (a vector's room, the log's blocks). Those come a large page
// at a time where the system backs a block with them (allocateLarge): so much is kept in reserve.
constexpr size_t kLookEvery = size_t{256} << 10;
constexpr size_t kLargeBlock = size_t{1} << 20;
constexpr size_t kReserve = tekmo::kLargePage;

// tekmo runs on one thread: the counts are plain.
size_t g_most = kNone;  // the bytes the process may hold
size_t g_held = 0;      // what it held at the last look
size_t g_since = 0;     // bytes taken since
size_t g_atStart = 0;   // what it held as the budget began
int64_t g_megabytes = 0;
Stop g_stop;

// The alarm raises the flag, and rings again every half second of processor time after: a flag still
// raised then was looked at by no block and no step, and the run ends from the handler itself, in a
// line made as the budget began (without the counts, which the handler cannot read, and without what
// standard output holds unwritten).
constexpr suseconds_t kAgainMicroseconds = 500000;
char g_lastLine[200];
size_t g_lastLineSize = 0;

void timeSpentAlarm(int) {
  if (tekmo::g_timeSpent) {
    if (write(STDERR_FILENO, g_lastLine, g_lastLineSize)) {
    }
    _exit(2);
  }
  tekmo::g_timeSpent = 1;
}

// The memory the process holds now, in bytes: its resident pages, the program and its libraries
// among them, and what the allocator keeps of blocks given back. Read without taking a block: it is
// read from within the allocator.
size_t resident() noexcept {
  const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  char text[128];
  const ssize_t got = read(fd, text, sizeof text - 1);
  close(fd);
  if (got <= 0) return 0;
  text[got] = '\0';
  // "size resident shared ...", in pages.
  const char* at = text;
  while (*at && *at != ' ') ++at;
  size_t pages = 0;
  for (++at; *at >= '0' && *at <= '9'; ++at) pages = pages * 10 + static_cast<size_t>(*at - '0');
  return pages * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

// What a block of `bytes` takes of the heap: glibc's allocator keeps a word of its own beside each
// and gives out multiples of 16 bytes, 32 at least. A run of small blocks grows the heap by that, not
// by the bytes asked.
size_t heapBytes(size_t bytes) noexcept {
  const size_t chunk = (bytes + sizeof(size_t) + 15) & ~size_t{15};
  return chunk < 32 ? 32 : chunk;
}

// The budget passed: the command's line, and the process ends. Nothing is refused or thrown: an
// exception unwinding from here would meet destructors and noexcept functions that take blocks, or C
// frames, and end the process on its way.
[[noreturn]] void stop(Passed passed) noexcept {
  Stop act = std::move(g_stop);
  lift();
  try {
    if (act) act(passed);
  } catch (...) {
  }
  // The command's stop did not end the process: a line made without taking memory.
  char line[200];
  const int n = std::snprintf(line, sizeof line,
                              "tekmo: the run passed the %lld MB it may hold: give --memory-budget more\n",
                              static_cast<long long>(g_megabytes));
  std::fflush(stdout);
  if (passed == Passed::Time) {
    if (write(STDERR_FILENO, g_lastLine, g_lastLineSize)) {
    }
  } else if (n > 0 && write(STDERR_FILENO, line, std::min(static_cast<size_t>(n), sizeof line - 1))) {
  }
  _exit(2);
}

void timeStop() { stop(Passed::Time); }
}  // namespace

void hold(int64_t megabytes, int64_t seconds, Stop onPassed) {
  g_megabytes = megabytes;
  g_stop = std::move(onPassed);
  g_atStart = resident();
  g_held = g_atStart;
  g_since = 0;
  tekmo::g_timeSpent = 0;
  tekmo::whenTimeSpent(timeStop);
  struct sigaction alarm = {};
  alarm.sa_handler = timeSpentAlarm;
  alarm.sa_flags = SA_RESTART;  // output being written goes on
  sigemptyset(&alarm.sa_mask);
  sigaction(SIGPROF, &alarm, nullptr);
  const int n = std::snprintf(g_lastLine, sizeof g_lastLine,
                              "tekmo: the run passed the %lld s of processor time it may take: give --time-budget "
                              "more\n",
                              static_cast<long long>(seconds));
  g_lastLineSize = n > 0 ? std::min(static_cast<size_t>(n), sizeof g_lastLine - 1) : 0;
  // The time counts what the process spent before the budget began (reading a case file of thousands
  // of settings takes a third of a second), as the memory counts what it holds: the alarm rings when
  // the process's processor time reaches the budget, at once where it has already.
  timespec spent = {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
  const int64_t left = std::max<int64_t>(
      seconds * 1000000 - (static_cast<int64_t>(spent.tv_sec) * 1000000 + spent.tv_nsec / 1000), 1);
  itimerval timer = {};
  timer.it_value.tv_sec = static_cast<time_t>(left / 1000000);
  timer.it_value.tv_usec = static_cast<suseconds_t>(left % 1000000);
  timer.it_interval.tv_usec = kAgainMicroseconds;
  setitimer(ITIMER_PROF, &timer, nullptr);
  g_most = static_cast<size_t>(megabytes) << 20;
  if (g_held > g_most) stop(Passed::Memory);
}

void lift() noexcept {
  const itimerval off = {};
  setitimer(ITIMER_PROF, &off, nullptr);
  g_most = kNone;
  tekmo::whenTimeSpent(nullptr);
  tekmo::g_timeSpent = 0;
  g_stop = nullptr;
}

int64_t heldAtStart() noexcept { return static_cast<int64_t>((g_atStart + (size_t{1} << 20) - 1) >> 20); }

void take(size_t bytes) noexcept {
  if (g_most == kNone) return;
  if (tekmo::g_timeSpent) stop(Passed::Time);
  if (bytes >= g_most) stop(Passed::Memory);
  const bool large = bytes >= kLargeBlock;
  const size_t taken = heapBytes(bytes);
  g_since += taken;
  if (large || g_since >= kLookEvery) {
    g_held = resident();
    g_since = large ? taken : 0;  // a large block is held once it is filled
  }
  if (g_held + g_since + kReserve > g_most) stop(Passed::Memory);
}

}  // namespace tekmo::cli::budget
