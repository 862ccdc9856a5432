// What a run may take: memory and processor time. tekmo holds a run to its budget as it makes what it
// states: every block the process takes passes here (allocation.cpp, built into tekmo alone, takes
// the place of malloc and its kin, so the host's allocator, the procedures' arrays and the routines'
// C code are seen as the model library's objects are), which reads the memory the process holds as it
// grows; an alarm of the processor time raises the host's flag (host/time_spent.h), which every block
// and the run's own long steps look at. The moment either is passed the command's stop writes its one
// line and ends the process: nothing unwinds (a destructor, a noexcept function or a routine entered
// from C would end it on the way), and nothing is taken apart.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace tekmo::cli::budget {

// The processor time a run takes unless the command line gives another: a minute on one core. Its
// memory: tekmo::kRunMegabytes.
inline constexpr int64_t kDefaultSeconds = 60;

enum class Passed { Memory, Time };

// What the command does once its run passes the budget: writes its one line and ends the process. It
// runs at the block or step that passed it, with the budget lifted, in the middle of whatever the run
// was doing: it reads only what stays whole there. It does not return.
using Stop = std::function<void(Passed)>;

// From now on the process holds no more than megabytes of resident memory (what it holds already
// counted: the program, the model library, the settings read) and spends no more than seconds of
// processor time in all. Where it holds more already, it stops at once.
void hold(int64_t megabytes, int64_t seconds, Stop onPassed);
// No budget from now on.
void lift() noexcept;
// At the run's end: a run past its time (the alarm rung and its flag not yet looked at, or the
// processor time past the budget before it rang) stops as at any step, and is not reported done.
void stopIfPassed() noexcept;
// The memory the process held as the budget began, in MB (2^20 bytes), rounded up.
int64_t heldAtStart() noexcept;

// The budget held while it lives: lifted before what the command made is taken apart.
class Held {
 public:
  Held(int64_t megabytes, int64_t seconds, Stop onPassed) { hold(megabytes, seconds, std::move(onPassed)); }
  ~Held() { lift(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};

// The allocator's side: a block of `bytes` is about to be taken. It returns only where the budget
// leaves room for it. A block of kLargeBlock or more is counted as it is filled where the allocator
// hands it to taken() once made (followed); else as it is taken.
inline constexpr size_t kLargeBlock = size_t{1} << 20;
void take(size_t bytes, bool followed = false) noexcept;
// A large block just made: its pages count as they may yet be touched, and those past the room left
// are kept from being touched until there is room for them (a block taken and never filled takes
// nothing). A block the process has no room to fill stops the run as its first page past the room is
// touched.
void taken(void* block, size_t bytes) noexcept;
// A block about to be given back or moved (free, realloc): no longer followed.
void givingBack(void* block) noexcept;

}  // namespace tekmo::cli::budget
