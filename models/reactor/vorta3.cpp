#include "models/reactor/vorta3.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_VORTA3::QZ_VORTA3(bool withProperties, QZ_Container* container) : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_VORTA3::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactor/reactor_properties.def"
#include "types/members/register_members.inc"
}
