/*
 * Builds one reaction's parameters, registers them on request and sizes the arrays over sets held
 * in the object, as those sets stand when SetDims runs.
 */
#include "models/reactions/configuration/kobrxnparamunion.h"

QZ_KOBRXNPARAMUNION::QZ_KOBRXNPARAMUNION(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNPARAMUNION::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/configuration/kobrxnparamunion_properties.def"
#include "types/members/register_members.inc"
}

void QZ_KOBRXNPARAMUNION::SetDims() {
  EXPONENT.SetDim(ACTIVECOMPS);
  EXPONENTREV.SetDim(ACTIVECOMPSREV);
  KEQCOEF.SetDim(QZ_KEQCOEF_SET1, QZ_KEQCOEF_SET2);
  DTEQ.SetDim(QZ_DTEQ_SET1);
  // Each class set holds one element or none, so the arrays of classes not chosen come out empty.
  POWERLAW.SetDim(QZ_POWERLAW_SET1);
  LHHW.SetDim(QZ_LHHW_SET1);
  GLHHW.SetDim(QZ_GLHHW_SET1);
  EQUIL.SetDim(QZ_EQUIL_SET1);
  CUSTOM.SetDim(QZ_CUSTOM_SET1);
  BaseType::SetDims();
}
