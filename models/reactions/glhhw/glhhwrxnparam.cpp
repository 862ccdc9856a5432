/*
 * Builds one reaction's coefficient structure and, when properties are asked for, registers the
 * base's before those listed in the member table.
 */
#include "models/reactions/glhhw/glhhwrxnparam.h"

QZ_GLHHWRXNPARAM::QZ_GLHHWRXNPARAM(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_GLHHWRXNPARAM::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/glhhw/glhhwrxnparam_properties.def"
#include "types/members/register_members.inc"
}
