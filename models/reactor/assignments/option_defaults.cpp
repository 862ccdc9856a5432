// Statements 175-221: the reactor's options, counters and phase case, from their table.
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/assignments/statement_rows.h"

namespace vorta3::reactor {

void declareOptionDefaults(decl::AssignmentProgram& p) {
#include "models/reactor/assignments/option_defaults.def"
}

}  // namespace vorta3::reactor
