// Statements 415-439: the outlets' defaults from their table, then the true-component decision. The
// reactor works with true components only when the component list asks for that approach, names a
// chemistry, the phase case has one liquid and local chemistry is present; pass 1 of the index sets
// then picks the electrolyte elements.
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/assignments/statement_rows.h"

namespace vorta3::reactor {

void declareOutletDefaults(decl::AssignmentProgram& p) {
  using namespace decl;
  using R = QZ_VORTA3;
  const TextIndex each = p.textIndex();
#include "models/reactor/assignments/outlet_defaults.def"

  // Tested in this order, stopping at the first that fails.
  const SetSource chemistry = member(&R::GLOBALCHEM).set();
  const Condition trueComponents =
      equals(member(&R::SSIMAPP), "Yes") && differs(chemistry, strings("<none>\"")) && notEmpty(chemistry) &&
      oneOf(member(&R::VALIDPHASES), {"Liquid-Only", "Vapor-Liquid"}) && equals(member(&R::LOCCHEM), "Yes");
  p.when(trueComponents, [&] {
     STMT(435, TRUECOMPS, NONE, TEXT, "Yes")
     STMT_EACH(436, MC, COMPONENTS, SPEC, SPEC, QZ_SPEC_FREE)
     STMT(437, E, SPEC, SPEC, QZ_SPEC_FREE)
     STMT(438, T, SPEC, SPEC, QZ_SPEC_INITIAL)
   }).otherwise([&] { STMT(439, TRUECOMPS, NONE, TEXT, "No") });
}

}  // namespace vorta3::reactor
