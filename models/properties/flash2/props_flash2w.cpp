#include "models/properties/flash2/props_flash2w.h"

#include "declarations/assignments/program.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_PROPS_FLASH2W::QZ_PROPS_FLASH2W(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_FLASH2W::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/properties/flash2/props_flash2w_properties.def"
#include "types/members/register_members.inc"
}

void QZ_PROPS_FLASH2W::SetDims() {
  vorta3::dimensionEach<QZ_BASE_S>({&X1, &X2, &Y, &Z, &EFF1, &YIN, &RESID, &K1}, ComponentList);
  SFLOWC.SetDim(SEGMENTS);
  BaseType::SetDims();
}

qz_long QZ_PROPS_FLASH2W::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}
