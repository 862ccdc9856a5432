#include "models/reactions/custom/customrxnparam.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_CUSTOMRXNPARAM::QZ_CUSTOMRXNPARAM(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CUSTOMRXNPARAM::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/custom/customrxnparam_properties.def"
#include "types/members/register_members.inc"
}

void QZ_CUSTOMRXNPARAM::SetDims() {
  CUSTOMVARS.SetDim(VARNAMELIST);
  BaseType::SetDims();
}
