/*
 * Constructs a reaction's kinetic parameters and, on request, registers the base's properties
 * followed by the member table's, using the registration container.
 */
#include "models/reactions/glhhwrxnparam.h"

QZ_GLHHWRXNPARAM::QZ_GLHHWRXNPARAM(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_GLHHWRXNPARAM::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/glhhwrxnparam_properties.def"
#include "types/members/register_members.inc"
}
