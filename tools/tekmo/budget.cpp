#include "tools/tekmo/budget.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/mman.h>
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
constexpr size_t kReserve = tekmo::kLargePage;
constexpr size_t kPage = 4096;  // the smallest the system maps; a larger page only rounds the guards

// tekmo runs on one thread: the counts are plain.
size_t g_most = kNone;  // the bytes the process may hold
size_t g_held = 0;      // what it held at the last look
size_t g_since = 0;     // bytes taken since
size_t g_atStart = 0;   // what it held as the budget began
int64_t g_megabytes = 0;
int64_t g_seconds = 0;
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

// The large blocks taken whose pages may not all be touched yet: each counts what of it is open and
// not resident (the pages it may still take without a look), and the pages past the room the budget
// left when it was made are kept from being touched (PROT_NONE) until a fault finds room for them.
// A glibc block's own words lie outside [begin, end), and the guard holds whole pages inside it.
struct Followed {
  void* block;  // a block touched apart (a vector that grows writes its new element first) is followed in parts
  char* begin;  // [begin, end): the block or its part
  char* end;
  char* guard;  // [guard, guardEnd): whole pages not to be touched yet
  char* guardEnd;
  size_t untouched;
};
constexpr int kMostFollowed = 8192;
Followed g_followed[kMostFollowed];
int g_followedCount = 0;
size_t g_untouched = 0;  // over the blocks followed
struct sigaction g_faultBefore;

char* pageUp(const char* at) {
  return reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(at) + kPage - 1) & ~uintptr_t{kPage - 1});
}
char* pageDown(const char* at) { return reinterpret_cast<char*>(reinterpret_cast<uintptr_t>(at) & ~uintptr_t{kPage - 1}); }

// The bytes of [from, to) not resident (mincore: a page read but never written counts as resident,
// as it takes no page of its own only until it is written), or where the range is gone, none.
size_t untouchedIn(const char* from, const char* to) noexcept {
  static unsigned char pages[1 << 15];
  size_t out = 0;
  for (char* at = pageDown(from); at < to;) {
    const size_t n = std::min<size_t>(sizeof pages, static_cast<size_t>(pageUp(to) - at) / kPage);
    if (mincore(at, n * kPage, pages) != 0) return 0;
    for (size_t k = 0; k < n; ++k) out += (pages[k] & 1) ? 0 : kPage;
    at += n * kPage;
  }
  return std::min(out, static_cast<size_t>(to - from));
}

size_t openUntouched(const Followed& f) noexcept { return untouchedIn(f.begin, f.guard) + untouchedIn(f.guardEnd, f.end); }

void unguard(Followed& f) noexcept {
  if (f.guard < f.guardEnd) mprotect(f.guard, static_cast<size_t>(f.guardEnd - f.guard), PROT_READ | PROT_WRITE);
  f.guard = f.guardEnd;
}

void forget(int k) noexcept {
  g_untouched -= std::min(g_untouched, g_followed[k].untouched);
  g_followed[k] = g_followed[--g_followedCount];
}

// Each block followed counted anew; a block open and touched through is followed no more.
void recount() noexcept {
  g_untouched = 0;
  for (int k = 0; k < g_followedCount;) {
    Followed& f = g_followed[k];
    f.untouched = openUntouched(f);
    if (f.untouched == 0 && f.guard == f.guardEnd) {
      g_followed[k] = g_followed[--g_followedCount];
      continue;
    }
    g_untouched += f.untouched;
    ++k;
  }
}

// What the budget leaves once the process holds what it held at the last look, what it took since and
// every page open in a followed block (negative: past it).
int64_t room() noexcept {
  return static_cast<int64_t>(g_most) - static_cast<int64_t>(g_held + g_since + g_untouched + kReserve);
}

// Past the room: every run of pages not touched in each followed block is guarded (its guard kept),
// the block followed in as many parts, one a run (a vector's room and a log's blocks are filled from
// their start, an array taken zeroed may be written here and there). What is left open is counted anew.
void guardUntouched() noexcept {
  static unsigned char pages[1 << 15];
  const int followed = g_followedCount;
  for (int k = 0; k < followed; ++k) {
    const Followed whole = g_followed[k];
    int slot = k;
    char* partBegin = whole.begin;
    char* hole = nullptr;  // the run of the part being made, [hole, holeEnd)
    char* holeEnd = nullptr;
    char* run = nullptr;  // the run being read
    const auto found = [&](char* begin, char* end) {
      if (hole && g_followedCount == kMostFollowed) return;  // no part left: the rest stays open
      if (mprotect(begin, static_cast<size_t>(end - begin), PROT_NONE) != 0) return;
      if (hole) {
        g_followed[slot] = Followed{whole.block, partBegin, begin, hole, holeEnd, 0};
        slot = g_followedCount++;
        partBegin = begin;
      }
      hole = begin;
      holeEnd = end;
    };
    char* const from = pageUp(whole.begin);
    char* const to = pageDown(whole.end);
    for (char* at = from; at < to;) {
      const size_t n = std::min<size_t>(sizeof pages, static_cast<size_t>(to - at) / kPage);
      if (n == 0 || mincore(at, n * kPage, pages) != 0) break;
      for (size_t p = 0; p < n; ++p) {
        char* page = at + p * kPage;
        // A guarded page stays guarded: one taken back resident (a block grown in place) among them.
        if (!(pages[p] & 1) || (whole.guard <= page && page < whole.guardEnd)) {
          if (!run) run = page;
        } else if (run) {
          found(run, page);
          run = nullptr;
        }
      }
      at += n * kPage;
    }
    if (run) found(run, to);
    if (hole) g_followed[slot] = Followed{whole.block, partBegin, whole.end, hole, holeEnd, 0};
  }
  recount();
}

// The memory read again at a look: past the budget once the pages followed are counted anew and those
// not touched guarded, the run stops.
void lookAgain() noexcept {
  g_held = resident();
  if (room() >= 0) return;
  recount();
  if (room() >= 0) return;
  guardUntouched();
  if (room() < 0) stop(Passed::Memory);
}

int guardHolding(const char* at) noexcept {
  for (int k = 0; k < g_followedCount; ++k)
    if (g_followed[k].guard <= at && at < g_followed[k].guardEnd) return k;
  return -1;
}

// A touch of a guarded page: opened with room for it (and for half of what room is left beyond, so
// that a block filled in order faults a few times), else the run stops here, before the page is held.
void onFault(int signal, siginfo_t* info, void* context) {
  char* at = static_cast<char*>(info->si_addr);
  int k = guardHolding(at);
  if (k < 0) {
    // Not a guard's: the fault it would have been without the budget.
    sigaction(SIGSEGV, &g_faultBefore, nullptr);
    if (g_faultBefore.sa_flags & SA_SIGINFO) {
      if (g_faultBefore.sa_sigaction) g_faultBefore.sa_sigaction(signal, info, context);
    }
    return;
  }
  if (g_most == kNone) {
    unguard(g_followed[k]);
    return;
  }
  g_held = resident();
  g_since = 0;
  // Up to the end of the large page that holds the fault: where the block is backed by large pages,
  // one touch takes 2 MB.
  const uintptr_t largeEnd = (reinterpret_cast<uintptr_t>(at) / tekmo::kLargePage + 1) * tekmo::kLargePage;
  char* const largeStart = reinterpret_cast<char*>(largeEnd - tekmo::kLargePage);
  // What is left once the pages from the guard's start to the fault's large page are open (the
  // followed blocks counted anew, then their untouched pages guarded, where it is short).
  const auto left = [&]() -> int64_t {
    if (k < 0) return 0;
    const Followed& f = g_followed[k];
    return room() - (std::min(f.guardEnd, reinterpret_cast<char*>(largeEnd)) - f.guard);
  };
  for (int tried = 0; tried < 2 && left() < 0; ++tried) {
    if (tried == 0)
      recount();
    else
      guardUntouched();
    k = guardHolding(at);
  }
  if (k < 0) return;  // open again: the touch goes on
  if (left() < 0) stop(Passed::Memory);
  if (largeStart > g_followed[k].guard + tekmo::kLargePage && g_followedCount < kMostFollowed) {
    // Touched far past its guard's start: the part from the fault's large page on is followed apart.
    Followed& first = g_followed[k];
    Followed part = first;
    part.begin = part.guard = largeStart;
    part.untouched = 0;
    first.end = first.guardEnd = largeStart;
    g_followed[g_followedCount] = part;
    k = g_followedCount++;
  }
  Followed& f = g_followed[k];
  char* need = std::min(f.guardEnd, reinterpret_cast<char*>(largeEnd));
  const int64_t spare = room() - (need - f.guard);
  char* to = std::min(f.guardEnd, std::max(need, pageDown(need + std::max<int64_t>(spare, 0) / 2)));
  if (mprotect(f.guard, static_cast<size_t>(to - f.guard), PROT_READ | PROT_WRITE) != 0) stop(Passed::Memory);
  f.untouched += static_cast<size_t>(to - f.guard);
  g_untouched += static_cast<size_t>(to - f.guard);
  f.guard = to;
}

void followFaults() {
  struct sigaction fault = {};
  fault.sa_sigaction = onFault;
  fault.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&fault.sa_mask);
  sigaction(SIGSEGV, &fault, &g_faultBefore);
}
}  // namespace

void hold(int64_t megabytes, int64_t seconds, Stop onPassed) {
  g_megabytes = megabytes;
  g_seconds = seconds;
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
  g_followedCount = 0;
  g_untouched = 0;
  followFaults();
  if (g_held > g_most) stop(Passed::Memory);
}

void lift() noexcept {
  const itimerval off = {};
  setitimer(ITIMER_PROF, &off, nullptr);
  const bool held = g_most != kNone;
  g_most = kNone;
  for (int k = 0; k < g_followedCount; ++k) unguard(g_followed[k]);
  g_followedCount = 0;
  g_untouched = 0;
  if (held) sigaction(SIGSEGV, &g_faultBefore, nullptr);
  tekmo::whenTimeSpent(nullptr);
  tekmo::g_timeSpent = 0;
  g_stop = nullptr;
}

void stopIfPassed() noexcept {
  if (g_most == kNone) return;
  timespec spent = {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &spent);
  if (tekmo::g_timeSpent || spent.tv_sec >= g_seconds) stop(Passed::Time);
}

int64_t heldAtStart() noexcept { return static_cast<int64_t>((g_atStart + (size_t{1} << 20) - 1) >> 20); }

void take(size_t bytes, bool followed) noexcept {
  if (g_most == kNone) return;
  if (tekmo::g_timeSpent) stop(Passed::Time);
  const bool large = bytes >= kLargeBlock;
  if (!large) {
    g_since += heapBytes(bytes);
    if (g_since < kLookEvery && room() >= 0) return;
    g_since = 0;
    lookAgain();
    return;
  }
  g_since = 0;
  lookAgain();
  if (followed) return;  // counted by taken() as it is touched
  // Counted whole, as it is about to be filled: at once where it does not fit.
  g_since = heapBytes(bytes);
  if (room() < 0) stop(Passed::Memory);
}

void taken(void* block, size_t bytes) noexcept {
  if (g_most == kNone || !block || bytes < kLargeBlock) return;
  if (g_followedCount == kMostFollowed) recount();
  char* begin = static_cast<char*>(block);
  Followed f{block, begin, begin + bytes, pageDown(begin + bytes), pageDown(begin + bytes), bytes};
  if (g_followedCount == kMostFollowed) {
    // Too many to follow: counted whole.
    g_since += bytes;
    if (room() < 0) stop(Passed::Memory);
    return;
  }
  if (room() < static_cast<int64_t>(bytes)) recount();
  const int64_t left = room();
  if (left < static_cast<int64_t>(bytes)) {
    // The pages past the room are guarded: the block is counted as far as the room goes.
    char* guard = std::max(pageUp(begin), pageDown(begin + std::max<int64_t>(left, 0)));
    if (guard < f.guardEnd && mprotect(guard, static_cast<size_t>(f.guardEnd - guard), PROT_NONE) == 0) {
      f.guard = guard;
      f.untouched = static_cast<size_t>(guard - begin) + static_cast<size_t>(f.end - f.guardEnd);
    }
  }
  g_followed[g_followedCount++] = f;
  g_untouched += f.untouched;
  // The guard's edges are whole pages: the block's first and last may be counted past the room.
  if (room() < -static_cast<int64_t>(2 * kPage)) stop(Passed::Memory);
}

void givingBack(void* block) noexcept {
  if (g_followedCount == 0 || malloc_usable_size(block) < kLargeBlock) return;
  for (int k = g_followedCount; k-- > 0;)
    if (g_followed[k].block == block) {
      unguard(g_followed[k]);
      forget(k);
    }
}

}  // namespace tekmo::cli::budget
