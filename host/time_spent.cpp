#include "host/time_spent.h"

namespace tekmo {

volatile std::sig_atomic_t g_timeSpent = 0;

namespace {
void (*g_whenTimeSpent)() = nullptr;
}  // namespace

void whenTimeSpent(void (*act)()) noexcept { g_whenTimeSpent = act; }

void timeSpent() noexcept {
  if (g_whenTimeSpent) g_whenTimeSpent();
  g_timeSpent = 0;
}

}  // namespace tekmo
