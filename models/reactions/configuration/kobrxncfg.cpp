/*
 * Adds class parameters and reaction parameters to the base configuration.
 */
#include "models/reactions/configuration/kobrxncfg.h"

QZ_KOBRXNCFG::QZ_KOBRXNCFG(bool withProperties, QZ_Container* container) : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNCFG::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/configuration/kobrxncfg_properties.def"
#include "types/members/register_members.inc"
}

// CLSSET and RXNSET belong to the base, which sizes its own arrays over them, so both layers use
// the same class and reaction names.
void QZ_KOBRXNCFG::SetDims() {
  CLSPARAM.SetDim(CLSSET);
  RXNPARAM.SetDim(RXNSET);
  BaseType::SetDims();
}
