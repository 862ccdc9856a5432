#include "models/reactions/equilibrium/equilclsparam.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_EQUILCLSPARAM::QZ_EQUILCLSPARAM(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_EQUILCLSPARAM::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/equilibrium/equilclsparam_properties.def"
#include "types/members/register_members.inc"
}
