#include "models/reactions/customrxnrate.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_CUSTOMRXNRATE::QZ_CUSTOMRXNRATE(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CUSTOMRXNRATE::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/customrxnrate_properties.def"
#include "types/members/register_members.inc"
}
