// Statements 341-414: geometry, disengagement, void fractions, wall and equipment, from their table.
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/assignments/statement_rows.h"

namespace vorta3::reactor {

void declareEquipmentDefaults(decl::AssignmentProgram& p) {
#include "models/reactor/assignments/equipment_defaults.def"
}

}  // namespace vorta3::reactor
