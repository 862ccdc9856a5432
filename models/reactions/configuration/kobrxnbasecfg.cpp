/*
 * Builds, registers and sizes the base configuration. Several arrays share RXNSET, so one reaction
 * name addresses the matching elements of RXNCLS, RXNCONCTYPE and ACTIVEACT.
 */
#include "models/reactions/configuration/kobrxnbasecfg.h"

QZ_KOBRXNBASECFG::QZ_KOBRXNBASECFG(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNBASECFG::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/configuration/kobrxnbasecfg_properties.def"
#include "types/members/register_members.inc"
}

void QZ_KOBRXNBASECFG::SetDims() {
  // One element per pair of phase and component: 2 phases and 5 components make 10.
  CSTOICH.SetDim(ACTIVEPHASE, ComponentList);
  RXNLIST.SetDim(QZ_RXNLIST_SET1);
  ACTIVECLS.SetDim(QZ_ACTIVECLS_SET1);
  RXNCLS.SetDim(RXNSET, QZ_RXNCLS_SET2);
  ACTIVECONCTYPE.SetDim(QZ_ACTIVECONCTYPE_SET1, QZ_ACTIVECONCTYPE_SET2);
  CLSCONCTYPE.SetDim(CLSSET);
  RXNCONCTYPE.SetDim(RXNSET);
  RXNACT.SetDim(RXNACTDEF);
  ACTIVEACT.SetDim(RXNSET);
  BaseType::SetDims();
}
