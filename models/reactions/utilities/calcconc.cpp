#include "models/reactions/utilities/calcconc.h"

#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/utilities/mf2conc.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_CALCCONC::QZ_CALCCONC(bool withProperties, QZ_Container* container) : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CALCCONC::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/utilities/calcconc_properties.def"
#include "types/members/register_members.inc"
}
