/*
 * Registers the rate distribution's members through the included member table and sizes one array
 * for each kind of rate model.
 */
#include "models/reactions/configuration/kobrxndistunion.h"

#include "models/reactions/configuration/kobclsdistunion.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/utilities/mf2conc.h"

QZ_KOBRXNDISTUNION::QZ_KOBRXNDISTUNION(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNDISTUNION::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/configuration/kobrxndistunion_properties.def"
#include "types/members/register_members.inc"
}

void QZ_KOBRXNDISTUNION::SetDims() {
  // The type's assignments set these index sets to {1} or empty by comparing RXNCLASS with a
  // different kind for each, so at most one of the five arrays gets an element.
  POWERLAW.SetDim(QZ_POWERLAW_SET1);
  LHHW.SetDim(QZ_LHHW_SET1);
  GLHHW.SetDim(QZ_GLHHW_SET1);
  EQUIL.SetDim(QZ_EQUIL_SET1);
  CUSTOM.SetDim(QZ_CUSTOM_SET1);
  BaseType::SetDims();
}
