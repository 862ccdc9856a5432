// The GLHHW coefficients' statements: the power law's table of the same eight coefficients.
#include "models/reactions/driving_force_coefficients.h"
#include "models/reactions/glhhw/glhhwrxnparam.h"

qz_long QZ_GLHHWRXNPARAM::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_GLHHWRXNPARAM::AssignmentStatements() {
  static const decl::AssignmentProgram program = [] {
    decl::AssignmentProgram p;
    rates::drivingForceCoefficients<QZ_GLHHWRXNPARAM>(p);
    return p;
  }();
  return program;
}
