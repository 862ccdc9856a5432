/*
 * Registers the reaction model's members through the included member table and sizes its
 * distributions, converters and statuses over the configuration's index sets.
 */
#include "models/reactions/configuration/kobrxnmodel.h"

#include "models/reactions/configuration/kobrxncfgmodel.h"

QZ_KOBRXNMODEL::QZ_KOBRXNMODEL(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNMODEL::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/configuration/kobrxnmodel_properties.def"
#include "types/members/register_members.inc"
}

void QZ_KOBRXNMODEL::SetDims() {
  QZ_KOBRXNBASECFG* const cfg = IRXNCFG.Structure();
  // RXNSTATUS and RXNDIST share RXNSET, so a reaction's name finds both. Without a configuration
  // the four arrays keep their dimensions.
  if (cfg) {
    RXNSTATUS.SetDim(cfg->RXNSET);
    DRVFORCE.SetDim(cfg->CONCTYPESET);
    CLSDIST.SetDim(cfg->CLSSET);
    RXNDIST.SetDim(cfg->RXNSET);
  }
  BaseType::SetDims();
}
