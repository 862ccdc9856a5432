#include "models/reactions/user/userreaction.h"

#include "declarations/equations/frame.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_USERREACTION::QZ_USERREACTION(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_USERREACTION::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/user/userreaction_properties.def"
#include "types/members/register_members.inc"
}

void QZ_USERREACTION::SetDims() {
  RPHASE.SetDim(REACTIONS);
  USERHOR.SetDim(REACTIONS);
  CONC.SetDim(ComponentList, REACTIONS);
  RATE.SetDim(ComponentList);
  DBLKREAL.SetDim(QZ_DBLKREAL_SET1);
  DBLKINT.SetDim(QZ_DBLKINT_SET1);
  DRINT.SetDim(QZ_DRINT_SET1);
  DRREAL.SetDim(QZ_DRREAL_SET1);
  for (auto* array : {&Z, &Y, &X, &X1, &X2}) array->SetDim(ComponentList);
  COEF.SetDim(ComponentList, REACTIONS);
  RATEU.SetDim(REACTIONS);
  for (auto* array : {&QHR, &QH, &QPROP}) array->SetDim(REACTIONS);
  HL.SetDim(ComponentList);
  HV.SetDim(ComponentList);
  BaseType::SetDims();
}
