/*
 * Registers the power-law parameters' members from a property table, once the base's are in.
 */
#include "models/reactions/power_law/powerlawrxnparam.h"

QZ_POWERLAWRXNPARAM::QZ_POWERLAWRXNPARAM(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_POWERLAWRXNPARAM::RegisterProperties() {
  RegisterBaseProperties();
  // Declared for the registration code included below, which expands in this scope.
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/power_law/powerlawrxnparam_properties.def"
#include "types/members/register_members.inc"
}
