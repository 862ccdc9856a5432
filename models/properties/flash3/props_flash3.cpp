#include "models/properties/flash3/props_flash3.h"

#include "declarations/assignments/program.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_PROPS_FLASH3::QZ_PROPS_FLASH3(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_FLASH3::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/properties/flash3/props_flash3_properties.def"
#include "types/members/register_members.inc"
}

void QZ_PROPS_FLASH3::SetDims() {
  KEYCOMPSA.SetDim(QZ_KEYCOMPSA_SET1);
  vorta3::dimensionEach<QZ_BASE_S>({&X1, &X2, &Y, &Z, &EFF1, &EFF2, &YIN, &RESID, &K1, &K2}, ComponentList);
  SFLOWC.SetDim(SEGMENTS);
  BaseType::SetDims();
}

qz_long QZ_PROPS_FLASH3::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}
