#include "models/fire/firecalcs.h"

#include "declarations/assignments/program.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_FIRECALCS::QZ_FIRECALCS(bool withProperties, QZ_Container* container) : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_FIRECALCS::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/fire/firecalcs_properties.def"
#include "types/members/register_members.inc"
}

void QZ_FIRECALCS::SetDims() {
  Y.SetDim(ComponentList);
  BaseType::SetDims();
}

qz_long QZ_FIRECALCS::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}
