// The power-law coefficients' statements, one table row per coefficient.
#include "declarations/assignments/program.h"
#include "models/reactions/power_law/powerlawrxnparam.h"

qz_long QZ_POWERLAWRXNPARAM::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_POWERLAWRXNPARAM::AssignmentStatements() {
  static const decl::AssignmentProgram program = [] {
    decl::AssignmentProgram p;
#define COEFFICIENT(first, name, value)                                            \
  {                                                                                \
    const auto v = decl::member(&QZ_POWERLAWRXNPARAM::name);                       \
    p.assign(first, v, decl::val::real(value));                                    \
    p.assign(first + 1, v->*&QZ_Variable::SPEC, decl::val::spec(QZ_SPEC_INITIAL)); \
    p.assign(first + 2, v->*&QZ_REALVARIABLE::LOWER, decl::val::real(-1e15));      \
    p.assign(first + 3, v->*&QZ_REALVARIABLE::UPPER, decl::val::real(1e15));       \
  }
#include "models/reactions/power_law/powerlawrxnparam_assignments.def"
#undef COEFFICIENT
    return p;
  }();
  return program;
}
