/*
 * Constructs a reaction class definition and, on request, registers the base's properties and then
 * its own from the table the header declares them with.
 */
#include "models/reactions/configuration/rxnclsdefstruct.h"

QZ_RXNCLSDEFSTRUCT::QZ_RXNCLSDEFSTRUCT(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_RXNCLSDEFSTRUCT::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/configuration/rxnclsdefstruct_properties.def"
#include "types/members/register_members.inc"
}
