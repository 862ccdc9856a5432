#include "models/reactions/utilities/calckeq.h"

#include "models/reactions/configuration/kobclsdistunion.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_CALCKEQ::QZ_CALCKEQ(bool withProperties, QZ_Container* container) : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CALCKEQ::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/utilities/calckeq_properties.def"
#include "types/members/register_members.inc"
}

void QZ_CALCKEQ::SetDims() {
  G_0.SetDim(ComponentList);
  ZEQ.SetDim(ComponentList);
  STOIC_COEF.SetDim(ComponentList);
  BaseType::SetDims();
}
