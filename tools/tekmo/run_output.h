// What `tekmo run` writes: the summary, the assignments, the registration and the equations of every
// object, as text or as one JSON document.
#pragma once
#include <iosfwd>
#include <string>

#include "host/driver.h"

namespace tekmo::cli {

struct RunView {
  const RunReport& report;
  const QZ_ModelType& root;
  std::string type;
  size_t firstEvent = 0;  // the recorder's events from here on belong to this run
};

void printSummary(std::ostream& out, const RunView& run);
void printAssignments(std::ostream& out, const RunView& run);
void printRegistrations(std::ostream& out, const RunView& run);
void printAllEquations(std::ostream& out, const RunView& run);
void printJson(std::ostream& out, const RunView& run);

}  // namespace tekmo::cli
