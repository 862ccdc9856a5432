#include "models/reactions/utilities/calcdhrxn.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_CALCDHRXN::QZ_CALCDHRXN(bool withProperties, QZ_Container* container) : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CALCDHRXN::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/utilities/calcdhrxn_properties.def"
#include "types/members/register_members.inc"
}

void QZ_CALCDHRXN::SetDims() {
  // A reference that names no configuration leads to its empty placeholder, so the arrays over the
  // reactions stay empty.
  if (QZ_KOBRXNCFG* const cfg = IRXNCFG.Structure()) {
    QZ_STRINGSET& reactions = cfg->RXNSET;
    DHPROP.SetDim(reactions);
    HREAC.SetDim(reactions);
    HPROD.SetDim(reactions);
    ZREAC.SetDim(reactions, ComponentList);
    ZPROD.SetDim(reactions, ComponentList);
    SUMREAC.SetDim(reactions);
    SUMPROD.SetDim(reactions);
    INERTS.SetDim(reactions);
  }
  CPMC.SetDim(ComponentList);
  MWC.SetDim(ComponentList);
  COMPPRIMARYPHASE.SetDim(ComponentList);
  BaseType::SetDims();
}
