/*
 * Builds, registers and sizes the state shared by a configuration's reactions. Its dimensions come
 * from the phases and reactions of the structure IRXNCFG names, so that structure's sets must be
 * filled before SetDims can give useful sizes.
 */
#include "models/reactions/configuration/kobrxnbasemodel.h"

QZ_KOBRXNBASEMODEL::QZ_KOBRXNBASEMODEL(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNBASEMODEL::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/configuration/kobrxnbasemodel_properties.def"
#include "types/members/register_members.inc"
}

void QZ_KOBRXNBASEMODEL::SetDims() {
  QZ_KOBRXNBASECFG* const cfg = IRXNCFG.Structure();
  // With no configuration the arrays below are not sized here, and only the base's SetDims runs.
  if (cfg) {
    Z.SetDim(cfg->ACTIVEPHASE, ComponentList);
    RHO.SetDim(cfg->ACTIVEPHASE);
    MW.SetDim(cfg->ACTIVEPHASE);
    HOLDUP.SetDim(cfg->ACTIVEPHASE);
    CATEFF.SetDim(cfg->ACTIVEPHASE);
    K.SetDim(cfg->RXNSET);
    KREV.SetDim(cfg->RXNSET);
    KEQ.SetDim(cfg->RXNSET);
    LNKEQ.SetDim(cfg->RXNSET);
    DRVFORCETERM.SetDim(cfg->RXNSET);
    DRVFORCETERMREV.SetDim(cfg->RXNSET);
    RATE.SetDim(cfg->RXNSET);
    COMPRATE.SetDim(cfg->ACTIVEPHASE, ComponentList);
    QRXNCORRPHASE.SetDim(cfg->ACTIVEPHASE);
  }
  BaseType::SetDims();
}
