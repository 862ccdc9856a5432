/*
 * Registers the class parameters and sizes GLHHW and EQUIL from two sets. The assignments fill
 * them by the class's RXNCLASS, so they leave at least one of the two empty.
 */
#include "models/reactions/configuration/kobclsparamunion.h"

QZ_KOBCLSPARAMUNION::QZ_KOBCLSPARAMUNION(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBCLSPARAMUNION::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/configuration/kobclsparamunion_properties.def"
#include "types/members/register_members.inc"
}

void QZ_KOBCLSPARAMUNION::SetDims() {
  GLHHW.SetDim(QZ_GLHHW_SET1);
  EQUIL.SetDim(QZ_EQUIL_SET1);
  BaseType::SetDims();
}
