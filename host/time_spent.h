// A run's processor time, as the program that runs it bounds it. The program's alarm raises the flag
// and the program says what is done then (tekmo ends the process with its one line). The alarm's
// handler can do no more than raise it; the run's own long steps (the driver's passes, the structure's
// matching, the probe's walks, the printing loops) look at it, so that a step that takes no memory
// stops within a fraction of a second as well.
#pragma once
#include <csignal>

namespace tekmo {

extern volatile std::sig_atomic_t g_timeSpent;

// What is done once the flag is raised; it does not return. Null (the default): nothing, the flag is
// lowered and the run goes on.
void whenTimeSpent(void (*act)()) noexcept;
void timeSpent() noexcept;

// A look at the flag, cheap enough for a loop's every turn.
inline void checkTimeSpent() noexcept {
  if (g_timeSpent) [[unlikely]]
    timeSpent();
}

}  // namespace tekmo
