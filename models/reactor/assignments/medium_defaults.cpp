// Statements 278-340: the heating medium and the coolant, from their table.
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/assignments/statement_rows.h"

namespace vorta3::reactor {

void declareMediumDefaults(decl::AssignmentProgram& p) {
#include "models/reactor/assignments/medium_defaults.def"
}

}  // namespace vorta3::reactor
