#include "models/properties/props_lwe.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_PROPS_LWE::QZ_PROPS_LWE(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_LWE::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/properties/props_lwe_properties.def"
#include "types/members/register_members.inc"
}

void QZ_PROPS_LWE::SetDims() {
  vorta3::dimensionEach<QZ_BASE_S>({&X1, &X2, &Z}, ComponentList);
  SFLOWC.SetDim(SEGMENTS);
  BaseType::SetDims();
}
