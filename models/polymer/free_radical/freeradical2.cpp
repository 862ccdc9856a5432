#include "models/polymer/free_radical/freeradical2.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_FREERADICAL2::QZ_FREERADICAL2(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_FREERADICAL2::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/polymer/free_radical/freeradical2_properties.def"
#include "types/members/register_members.inc"
}

void QZ_FREERADICAL2::SetDims() {
  X.SetDim(*ComponentList);
  RATES.SetDim(*ComponentList);
  GF.SetDim(*QZ_GF_SET1);
  BaseType::SetDims();
}
