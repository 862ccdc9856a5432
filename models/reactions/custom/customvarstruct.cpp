#include "models/reactions/custom/customvarstruct.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_CUSTOMVARSTRUCT::QZ_CUSTOMVARSTRUCT(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CUSTOMVARSTRUCT::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/custom/customvarstruct_properties.def"
#include "types/members/register_members.inc"
}
