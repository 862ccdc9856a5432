// Whether the nodes of equations and the items of registrations are recorded one event each
// (AddOp, AddTerm, AddNonZero). On unless turned off: the host's tests read them. They are most of a
// large run's log, and a caller that reads what the equations state (ModelEquations) rather than
// these events turns them off; the equations, the registrations and any error met on the way are kept
// as ever.
#pragma once

namespace tekmo {

bool recordsNodeEvents();
void recordNodeEvents(bool on);

// Leaves them out while it lives.
class WithoutNodeEvents {
 public:
  WithoutNodeEvents() : m_was(recordsNodeEvents()) { recordNodeEvents(false); }
  ~WithoutNodeEvents() { recordNodeEvents(m_was); }
  WithoutNodeEvents(const WithoutNodeEvents&) = delete;
  WithoutNodeEvents& operator=(const WithoutNodeEvents&) = delete;

 private:
  bool m_was;
};

}  // namespace tekmo
