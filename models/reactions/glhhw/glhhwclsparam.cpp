/*
 * Builds the adsorption parameters of a reaction class, registers their properties from a member
 * table and sizes the two arrays indexed by adsorption term.
 */
#include "models/reactions/glhhw/glhhwclsparam.h"

QZ_GLHHWCLSPARAM::QZ_GLHHWCLSPARAM(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_GLHHWCLSPARAM::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/glhhw/glhhwclsparam_properties.def"
#include "types/members/register_members.inc"
}

void QZ_GLHHWCLSPARAM::SetDims() {
  // Both arrays take their extent from ADSTERMSET, so that set must be filled before this runs.
  KADSCOEF.SetDim(ADSTERMSET, QZ_KADSCOEF_SET2);
  ADSPARAM.SetDim(ADSTERMSET);
  BaseType::SetDims();
}
