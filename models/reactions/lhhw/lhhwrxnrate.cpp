#include "models/reactions/lhhw/lhhwrxnrate.h"

#include "models/reactions/configuration/kobclsdistunion.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/configuration/reaction_configuration.h"
#include "models/reactions/utilities/mf2conc.h"

QZ_LHHWRXNRATE::QZ_LHHWRXNRATE(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_LHHWRXNRATE::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/lhhw/lhhwrxnrate_properties.def"
#include "types/members/register_members.inc"
}

void QZ_LHHWRXNRATE::SetDims() {
  KADTERMSCALE.SetDim(ADSTERMSET);
  LNKADS.SetDim(ADSTERMSET);
  KADS.SetDim(ADSTERMSET);
  // A model without its reaction (made alone, or IRXN naming none of the configuration's) leaves
  // the reaction's arrays as they are; the lookup has put the miss on record.
  if (QZ_KOBRXNPARAMUNION* const rp = vorta3::reactionParameters(IRXNCFG, IRXN)) {
    COMPDRVFORCETERM.SetDim(rp->ACTIVECOMPS);
    COMPDRVFORCETERMREV.SetDim(rp->ACTIVECOMPSREV);
  }
  CONCUSER.SetDim(ACTIVECOMPS);
  // The adsorption contributions run over the configuration's own component list.
  if (QZ_KOBRXNCFG* const cfg = IRXNCFG.Structure())
    ADSCOMPDRVFORCETERM.SetDim(ADSTERMSET, cfg->ComponentList);
  EQUILCALC.SetDim(QZ_EQUILCALC_SET1);
  BaseType::SetDims();
}
