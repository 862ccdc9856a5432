#include "models/reactions/utilities/cstoichparam.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_CSTOICHPARAM::QZ_CSTOICHPARAM(bool withProperties, QZ_Container* container) : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CSTOICHPARAM::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/utilities/cstoichparam_properties.def"
#include "types/members/register_members.inc"
}

void QZ_CSTOICHPARAM::SetDims() {
  COEF.SetDim(ACTIVERXN);
  BaseType::SetDims();
}
