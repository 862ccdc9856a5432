#include "models/properties/single_phase/props_lle.h"

#include "declarations/assignments/program.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_PROPS_LLE::QZ_PROPS_LLE(bool withProperties, QZ_Container* container) : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_LLE::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/properties/single_phase/props_lle_properties.def"
#include "types/members/register_members.inc"
}

void QZ_PROPS_LLE::SetDims() {
  KEYCOMPSA.SetDim(QZ_KEYCOMPSA_SET1);
  vorta3::dimensionEach<QZ_BASE_S>({&X1, &X2, &Z, &EFF, &KLL_A, &KLL_B, &KLL_C, &KLL_D, &K, &MWC, &VLSTDC},
                                   ComponentList);
  SFLOWC.SetDim(SEGMENTS);
  BaseType::SetDims();
}

qz_long QZ_PROPS_LLE::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}
