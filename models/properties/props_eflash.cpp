#include "models/properties/props_eflash.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_PROPS_EFLASH::QZ_PROPS_EFLASH(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_EFLASH::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/properties/props_eflash_properties.def"
#include "types/members/register_members.inc"
}

void QZ_PROPS_EFLASH::SetDims() {
  // Dereference gives a placeholder chemistry (empty sets) for a name that names none; it gives null
  // only when not even that could be made.
  auto* chemistry = dynamic_cast<QZ_CHEMISTRY*>(CHEM.Dereference());
  QZ_Set& reactions = chemistry ? static_cast<QZ_Set&>(chemistry->NRXN) : m_noReactions;
  QZ_Set& saltReactions = chemistry ? static_cast<QZ_Set&>(chemistry->NSRXN) : m_noReactions;
  QZ_Set& components = ComponentList;

  vorta3::dimensionEach<QZ_BASE_S>({&ZF, &XS, &X, &XT, &XLOG, &Y, &ZT}, components);
  W.SetDim(saltReactions, components);
  vorta3::dimensionEach<QZ_BASE_I>({&HS, &SS, &RHOS, &RHOMS, &MWS, &SF, &SFACTOR, &SFACTORLOG},
                                   saltReactions);
  vorta3::dimensionEach<QZ_BASE_S>({&GEN, &KVLE, &EFF, &YIN, &RESID}, components);
  vorta3::dimensionEach<QZ_BASE_I>({&EQRESID, &EXT}, reactions);
  vorta3::dimensionEach<QZ_BASE_I>({&XSALT, &XIONPROD}, saltReactions);
  BaseType::SetDims();
}
