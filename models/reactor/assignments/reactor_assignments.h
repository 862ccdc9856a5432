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

}  // namespace vorta3::reactor
