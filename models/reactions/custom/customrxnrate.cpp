#include "models/reactions/custom/customrxnrate.h"

#include "models/reactions/configuration/kobclsdistunion.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/configuration/reaction_configuration.h"
#include "models/reactions/utilities/mf2conc.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_CUSTOMRXNRATE::QZ_CUSTOMRXNRATE(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CUSTOMRXNRATE::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/custom/customrxnrate_properties.def"
#include "types/members/register_members.inc"
}

namespace {

template <class... Arrays>
void dimensionOver(QZ_Set& set, Arrays&... arrays) {
  (arrays.SetDim(set), ...);
}

}  // namespace

void QZ_CUSTOMRXNRATE::SetDims() {
  dimensionOver(ComponentList, PSAT, PARTIALPRESSURE, ACT_COEFF, ACT_COEFFL1, ACT_COEFFL2, ACT_COEFFSL, GAMMA,
                GAMMA1, GAMMA2, GAMMASL, PHIL, PHIL1, PHIL2, PHISL, PHIV, FUGL, FUGL1, FUGL2, FUGSL, FUGV, X,
                X1, X2, XSL, Y, XM, XM1, XM2, XMSL, YM, CONCL, CONCL1, CONCL2, CONCSL, CONCV, MOLALL, MOLALL1,
                MOLALL2, MOLALSL, CONCML, CONCML1, CONCML2, CONCMSL, CONCMV, TRUEMOLARCONCL, TRUEMOLARCONCL1,
                TRUEMOLARCONCL2);
  CONCUSER.SetDim(ACTIVECOMPS);
  // A reaction the configuration does not have (a factory-made model names none) has no sets to
  // size over; the host has recorded the miss.
  if (QZ_KOBRXNPARAMUNION* const rp = vorta3::reactionParameters(IRXNCFG, IRXN)) {
    COMPDRVFORCETERM.SetDim(rp->ACTIVECOMPS);
    COMPDRVFORCETERMREV.SetDim(rp->ACTIVECOMPSREV);
  }
  CUSTOMVARS.SetDim(VARNAMELIST);
  BaseType::SetDims();
}
