#include "models/reactions/power_law/powerlawrxnrate.h"

#include "models/reactions/configuration/kobclsdistunion.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/configuration/reaction_configuration.h"
#include "models/reactions/utilities/mf2conc.h"

QZ_POWERLAWRXNRATE::QZ_POWERLAWRXNRATE(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_POWERLAWRXNRATE::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/power_law/powerlawrxnrate_properties.def"
#include "types/members/register_members.inc"
}

void QZ_POWERLAWRXNRATE::SetDims() {
  EQUILCALC.SetDim(QZ_EQUILCALC_SET1);
  // A model without its reaction (made alone, or IRXN naming none of the configuration's) leaves
  // the reaction's arrays as they are; the lookup has put the miss on record.
  if (QZ_KOBRXNPARAMUNION* const rp = vorta3::reactionParameters(IRXNCFG, IRXN)) {
    COMPDRVFORCETERM.SetDim(rp->ACTIVECOMPS);
    COMPDRVFORCETERMREV.SetDim(rp->ACTIVECOMPSREV);
  }
  CONCUSER.SetDim(ACTIVECOMPS);
  BaseType::SetDims();
}
