// The reactor's assignment program, declared in parts, one file per area of its statements, in
// statement order.
#pragma once

namespace decl {
class AssignmentProgram;
}

namespace vorta3::reactor {

// The whole program: global defaults, then the index sets in two passes around the option block.
const decl::AssignmentProgram& assignmentProgram();

// Statements 1-155: every flowsheet global's default.
void declareGlobalDefaults(decl::AssignmentProgram& p);
// Statements 156-174: the internal index sets that decide which submodel elements exist.
void declareIndexSets(decl::AssignmentProgram& p);

// The option block, run between the two passes of the index sets.
// Statements 175-221: the reactor's options, counters and phase case.
void declareOptionDefaults(decl::AssignmentProgram& p);
// Statements 222-277: compositions, catalyst bed, holdups, the state variables' flags and bounds.
void declareStateDefaults(decl::AssignmentProgram& p);
// Statements 278-340: the heating medium and the coolant.
void declareMediumDefaults(decl::AssignmentProgram& p);
// Statements 341-414: geometry, disengagement, void fractions, wall and equipment.
void declareEquipmentDefaults(decl::AssignmentProgram& p);
// Statements 415-439: the outlets' defaults and the true-component decision.
void declareOutletDefaults(decl::AssignmentProgram& p);

}  // namespace vorta3::reactor
