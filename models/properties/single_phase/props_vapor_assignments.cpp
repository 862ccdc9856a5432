// The vapour submodel's assignments, with its composition in Y.
#include "models/properties/single_phase/props_vapor.h"
#include "models/properties/single_phase/single_phase_assignments.h"

const decl::AssignmentProgram& QZ_PROPS_VAPOR::AssignmentStatements() {
  static const decl::AssignmentProgram program = vorta3::singlePhaseAssignments(&QZ_PROPS_VAPOR::Y);
  return program;
}
