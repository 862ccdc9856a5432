#include "models/reactions/equilibrium/equilrxnrate.h"

#include "models/reactions/configuration/kobclsdistunion.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/utilities/mf2conc.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_EQUILRXNRATE::QZ_EQUILRXNRATE(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_EQUILRXNRATE::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/equilibrium/equilrxnrate_properties.def"
#include "types/members/register_members.inc"
}

void QZ_EQUILRXNRATE::SetDims() {
  ZEQ.SetDim(ComponentList);
  FUGA_COEFF_VAP.SetDim(ComponentList);
  FUGA_COEFF_LIQ.SetDim(ComponentList);
  A.SetDim(ComponentList);
  GAMMA.SetDim(ComponentList);
  COMPDRVFORCETERM.SetDim(ACTIVECOMPS);
  CONCUSER.SetDim(ACTIVECOMPS);
  BaseType::SetDims();
}
