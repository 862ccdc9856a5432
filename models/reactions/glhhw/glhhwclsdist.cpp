/*
 * Registers the members from the property table and sizes the arrays by the adsorption terms and
 * active components, whose sets must be filled before SetDims runs.
 */
#include "models/reactions/glhhw/glhhwclsdist.h"

#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/utilities/mf2conc.h"

QZ_GLHHWCLSDIST::QZ_GLHHWCLSDIST(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_GLHHWCLSDIST::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/glhhw/glhhwclsdist_properties.def"
#include "types/members/register_members.inc"
}

void QZ_GLHHWCLSDIST::SetDims() {
  CONCUSER.SetDim(ACTIVECOMPS);
  LNKADS.SetDim(ADSTERMSET);
  KADS.SetDim(ADSTERMSET);
  KADTERMSCALE.SetDim(ADSTERMSET);
  // Spans the full component list, so pairs outside a term exist too.
  ADSCOMPDRVFORCETERM.SetDim(ADSTERMSET, ComponentList);
  BaseType::SetDims();
}
