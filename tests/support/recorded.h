// What the host recorded that several test folders look at: the registrations into a container and
// the problems (errors and missing elements).
#pragma once
#include <string>
#include <vector>

#include "host/recorder.h"

namespace testsupport {

// The AddProperty events whose container is container, in order.
inline std::vector<const tekmo::Event*> registrationsIn(const void* container) {
  std::vector<const tekmo::Event*> out;
  for (const tekmo::Event* e : tekmo::recorder().of(tekmo::EventKind::AddProperty))
    if (e->container == container) out.push_back(e);
  return out;
}

// The recorded errors and missing elements. The log is settled whole, as a read of every event
// settles it, but only the problems are made into texts.
inline std::vector<std::string> problems() {
  std::vector<std::string> out;
  tekmo::recorder().of(tekmo::EventKind::Error);
  for (const tekmo::Event* e : tekmo::recorder().problems(0))
    out.push_back(e->name + ": " + e->detail + " " + e->outcome);
  return out;
}

}  // namespace testsupport
