#include "models/reactions/utilities/mf2conc.h"

#include "models/reactions/configuration/kobrxncfgmodel.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_MF2CONC::QZ_MF2CONC(bool withProperties, QZ_Container* container) : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MF2CONC::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/utilities/mf2conc_properties.def"
#include "types/members/register_members.inc"
}

void QZ_MF2CONC::SetDims() {
  Z.SetDim(ComponentList);
  CONC.SetDim(ComponentList);
  FUGA_COEFF_VAP.SetDim(ComponentList);
  FUGA_COEFF_LIQ.SetDim(ComponentList);
  GAMMA.SetDim(ComponentList);
  BaseType::SetDims();
}
