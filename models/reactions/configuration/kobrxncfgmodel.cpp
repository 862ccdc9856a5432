/*
 * Registers the configuration model's members through the included member table and sizes its
 * arrays over the index sets of the configuration it refers to.
 */
#include "models/reactions/configuration/kobrxncfgmodel.h"

QZ_KOBRXNCFGMODEL::QZ_KOBRXNCFGMODEL(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNCFGMODEL::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/configuration/kobrxncfgmodel_properties.def"
#include "types/members/register_members.inc"
}

void QZ_KOBRXNCFGMODEL::SetDims() {
  QZ_KOBRXNBASECFG* const cfg = IRXNCFG.Structure();
  // Without a configuration structure these three arrays keep the dimensions they have, while
  // CALCDHRXN is still sized and the base's SetDims still runs.
  if (cfg) {
    RXNACT.SetDim(cfg->RXNACTDEF);
    TOTALACT.SetDim(cfg->RXNSET);
    RXNSTATUS.SetDim(cfg->RXNSET);
  }
  CALCDHRXN.SetDim(QZ_CALCDHRXN_SET1);
  BaseType::SetDims();
}
