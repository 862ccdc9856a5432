#include "models/reactions/utilities/cstoichparam.h"

#include "declarations/assignments/program.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_CSTOICHPARAM::QZ_CSTOICHPARAM(bool withProperties, QZ_Container* container) : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CSTOICHPARAM::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/utilities/cstoichparam_properties.def"
#include "types/members/register_members.inc"
}

void QZ_CSTOICHPARAM::SetDims() {
  COEF.SetDim(ACTIVERXN);
  BaseType::SetDims();
}

qz_long QZ_CSTOICHPARAM::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

// Every coefficient is given for the run; its value comes from the configuration.
const decl::AssignmentProgram& QZ_CSTOICHPARAM::AssignmentStatements() {
  using namespace decl;
  using S = QZ_CSTOICHPARAM;
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex r = p.textIndex();
    p.loop(over(r, member(&S::ACTIVERXN).set()),
           [&] { p.assign(1, self<S>().at(&S::COEF, r)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED)); });
    return p;
  }();
  return program;
}
