// What `tekmo run` writes: the summary, the assignments, the registration and the equations of every
// object, as text or as one JSON document.
#pragma once
#include <iosfwd>
#include <string>
#include <vector>

#include "host/run/driver.h"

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
// The problems as stderr shows them: a line once, in the order first met, with "(N times)" added
// where it repeats. The count of the summary and the list of --json keep every one.
void printProblems(std::ostream& err, const std::vector<std::string>& problems);
// The warnings: a setting the run read nowhere, one line each.
void printWarnings(std::ostream& err, const std::vector<std::string>& warnings);

}  // namespace tekmo::cli
