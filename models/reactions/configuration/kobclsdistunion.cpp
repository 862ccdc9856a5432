/*
 * Builds, registers and sizes the class distribution, whose assignments fill the set that SetDims
 * reads.
 */
#include "models/reactions/configuration/kobclsdistunion.h"

#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/utilities/mf2conc.h"

QZ_KOBCLSDISTUNION::QZ_KOBCLSDISTUNION(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBCLSDISTUNION::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/configuration/kobclsdistunion_properties.def"
#include "types/members/register_members.inc"
}

// QZ_GLHHW_SET1 is read as it stands, so a change to the set reaches GLHHW only at the next call.
void QZ_KOBCLSDISTUNION::SetDims() {
  GLHHW.SetDim(QZ_GLHHW_SET1);
  BaseType::SetDims();
}
