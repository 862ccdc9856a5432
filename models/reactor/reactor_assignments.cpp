// The reactor's assignments: the frame around its statement program.
#include "models/reactor/assignments/reactor_assignments.h"

#include "declarations/assignments/program.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

const decl::AssignmentProgram& assignmentProgram() {
  static const decl::AssignmentProgram program = [] {
    decl::AssignmentProgram p;
    declareGlobalDefaults(p);
    // The index sets follow the options as the call found them, then as the option block left them.
    p.passes([&] { declareIndexSets(p); },
             [&] {
               declareOptionDefaults(p);
               declareStateDefaults(p);
               declareMediumDefaults(p);
               declareEquipmentDefaults(p);
               declareOutletDefaults(p);
               declareElementOptions(p);
               declareFireInputs(p);
               declareOutletFractionsAndFlows(p);
               declareInitialState(p);
               declareReactionConfigurations(p);
               declareUserReactionPhases(p);
               declareDisengagement(p);
               declareBubblePoint(p);
               declarePolymerSets(p);
               declareAttributesFixedOrFree(p);
               declareDistributionGrid(p);
               // Only a reactor that holds polymer goes on after this.
               declarePolymerStreams(p);
               declareInitialisedPolymerAttributes(p);
               declareInitialDistribution(p);
             });
    return p;
  }();
  return program;
}

}  // namespace vorta3::reactor

// The base runs one level down (a - 1); its result is the operation's, whatever the reactor's own
// assignments do after it.
qz_long QZ_VORTA3::ApplyAssignments(int a, int b, qz_long status) {
  status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(vorta3::reactor::assignmentProgram(), *this, a, b);
  return status;
}
