// Statements 222-277: compositions, catalyst bed, holdups and the state variables' flags and bounds, from
// their table.
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/assignments/statement_rows.h"

namespace vorta3::reactor {

void declareStateDefaults(decl::AssignmentProgram& p) {
  const decl::TextIndex each = p.textIndex();
#include "models/reactor/assignments/state_defaults.def"
}

}  // namespace vorta3::reactor
