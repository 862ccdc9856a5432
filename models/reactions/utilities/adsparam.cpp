#include "models/reactions/utilities/adsparam.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_ADSPARAM::QZ_ADSPARAM(bool withProperties, QZ_Container* container) : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_ADSPARAM::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/utilities/adsparam_properties.def"
#include "types/members/register_members.inc"
}

void QZ_ADSPARAM::SetDims() {
  EXPONENT.SetDim(ACTIVECOMPS);
  BaseType::SetDims();
}
