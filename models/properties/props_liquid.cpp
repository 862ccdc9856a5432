#include "models/properties/props_liquid.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_PROPS_LIQUID::QZ_PROPS_LIQUID(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_LIQUID::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/properties/props_liquid_properties.def"
#include "types/members/register_members.inc"
}

void QZ_PROPS_LIQUID::SetDims() {
  X.SetDim(ComponentList);
  SFLOWC.SetDim(SEGMENTS);
  BaseType::SetDims();
}
