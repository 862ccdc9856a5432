/*
 * Registers the members that the property table lists, after the base's, and sizes the two arrays
 * that run over adsorption terms.
 */
#include "models/reactions/lhhw/lhhwrxnparam.h"

QZ_LHHWRXNPARAM::QZ_LHHWRXNPARAM(bool withProperties, QZ_Container* container) : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_LHHWRXNPARAM::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/lhhw/lhhwrxnparam_properties.def"
#include "types/members/register_members.inc"
}

void QZ_LHHWRXNPARAM::SetDims() {
  // A later change of ADSTERMSET needs another call before new terms have elements.
  KADSCOEF.SetDim(ADSTERMSET, QZ_KADSCOEF_SET2);
  ADSPARAM.SetDim(ADSTERMSET);
  BaseType::SetDims();
}
