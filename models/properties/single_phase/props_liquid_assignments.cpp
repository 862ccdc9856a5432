// The liquid submodel's assignments, with its composition in X.
#include "models/properties/single_phase/props_liquid.h"
#include "models/properties/single_phase/single_phase_assignments.h"

const decl::AssignmentProgram& QZ_PROPS_LIQUID::AssignmentStatements() {
  static const decl::AssignmentProgram program = vorta3::singlePhaseAssignments(&QZ_PROPS_LIQUID::X);
  return program;
}
