/*
 * Builds, registers and sizes the model. MWS, CPMC and COMPPRIMARYPHASE follow ComponentList,
 * while the heat-of-reaction arrays follow sets owned by the configuration IRXNCFG names.
 */
#include "models/reactions/configuration/kobrxnbasecfgmodel.h"

QZ_KOBRXNBASECFGMODEL::QZ_KOBRXNBASECFGMODEL(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNBASECFGMODEL::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/configuration/kobrxnbasecfgmodel_properties.def"
#include "types/members/register_members.inc"
}

void QZ_KOBRXNBASECFGMODEL::SetDims() {
  MWS.SetDim(ComponentList);
  QZ_KOBRXNBASECFG* const cfg = IRXNCFG.Structure();
  // Without a configuration there are no sets to read: its arrays are passed over, and the
  // component arrays are still sized.
  if (cfg) {
    DHRXNREF.SetDim(cfg->RXNSET);
    DHRXNCORR.SetDim(cfg->RXNSET);
    DHRXNCORRPHASE.SetDim(cfg->ACTIVEPHASE, cfg->RXNSET);
  }
  CPMC.SetDim(ComponentList);
  COMPPRIMARYPHASE.SetDim(ComponentList);
  if (cfg) HREACTION.SetDim(cfg->RXNSET);
  BaseType::SetDims();
}
