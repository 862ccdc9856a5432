// The power-law coefficients' statements, one table row per coefficient.
#include "models/reactions/driving_force_coefficients.h"
#include "models/reactions/power_law/powerlawrxnparam.h"

qz_long QZ_POWERLAWRXNPARAM::ExecuteAssignments(int a, int b) {
  // The base's statements come first, and its status is what the caller gets.
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_POWERLAWRXNPARAM::AssignmentStatements() {
  static const decl::AssignmentProgram program = [] {
    decl::AssignmentProgram p;
    // The statements come from a shared template, so a change there reaches each type that uses
    // it.
    rates::drivingForceCoefficients<QZ_POWERLAWRXNPARAM>(p);
    return p;
  }();
  return program;
}
