// What a run may take: memory and processor time. tekmo holds a run to its budget as it makes what it
// states: every allocation of the process passes here (allocation.cpp, built into tekmo alone), which
// reads the memory the process holds as it grows, and one that would take it past the budget, or any
// once the processor time is spent, is refused as memory run out is, so the run unwinds at once to the
// command, which names the counts that size it.
#pragma once
#include <cstddef>
#include <cstdint>

namespace tekmo::cli::budget {

// The processor time a run takes unless the command line gives another: a minute on one core. Its
// memory: tekmo::kRunMegabytes.
inline constexpr int64_t kDefaultSeconds = 60;

enum class Passed { Nothing, Memory, Time };

// From now on the process holds no more than megabytes of resident memory (what it holds already
// counted: the program, the model library, the settings read) and spends no more than seconds of
// processor time in all.
void hold(int64_t megabytes, int64_t seconds);
// What passed the budget, if anything, and no budget from now on: the command needs memory to say so.
Passed lift() noexcept;

// The budget held while it lives: lifted before what the command made is taken apart.
class Held {
 public:
  Held(int64_t megabytes, int64_t seconds) { hold(megabytes, seconds); }
  ~Held() { lift(); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;
};

// The allocator's side: a block of `bytes` is about to be taken (false: refused, the budget is
// passed).
bool take(size_t bytes) noexcept;

}  // namespace tekmo::cli::budget
