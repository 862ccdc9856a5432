/*
 * Runs the structural check over the models a run's report lists and words each non-empty kind of
 * finding as one line.
 */
#include "tests/scenarios/structure_gaps.h"

#include "host/equations.h"
#include "host/paths.h"
#include "host/run/structure/structure_check.h"

namespace scenarios {

namespace {
tekmo::StructureFindings findingsOf(const tekmo::RunReport& report) {
  std::vector<QZ_ModelType*> models;
  for (const tekmo::ModelReport& m : report.models) models.push_back(m.model);
  return tekmo::checkStructure(models);
}
}  // namespace

std::vector<std::string> structureGaps(const tekmo::RunReport& report, const QZ_Container* root) {
  // The findings hold pointers to variables and models, so the run's models must still be alive
  // here.
  const tekmo::StructureFindings f = findingsOf(report);
  std::vector<std::string> out;
  // Three such values give one line, "3 values ...", naming only the first; front() needs this
  // emptiness test.
  if (!f.under.empty())
    out.push_back(std::to_string(f.under.size()) + " values read and stated by nothing, the first " +
                  tekmo::pathOf(*f.under.front(), root));
  if (!f.over.empty())
    out.push_back(std::to_string(f.over.size()) + " equations too many, the first " +
                  tekmo::structure::equationOf(f.over.front()).name + " of " +
                  tekmo::pathOf(*f.over.front().model, root));
  return out;
}

}  // namespace scenarios
