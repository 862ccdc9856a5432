#include "models/properties/electrolyte/props_eflash.h"

#include "declarations/assignments/program.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_PROPS_EFLASH::QZ_PROPS_EFLASH(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_EFLASH::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/properties/electrolyte/props_eflash_properties.def"
#include "types/members/register_members.inc"
}

void QZ_PROPS_EFLASH::SetDims() {
  // Dereference gives a placeholder chemistry (empty sets) for a name that names none; it gives null
  // only when not even that could be made.
  auto* chemistry = dynamic_cast<QZ_CHEMISTRY*>(CHEM.Dereference());
  QZ_Set& reactions = chemistry ? static_cast<QZ_Set&>(chemistry->NRXN) : m_noReactions;
  QZ_Set& saltReactions = chemistry ? static_cast<QZ_Set&>(chemistry->NSRXN) : m_noReactions;
  QZ_Set& components = ComponentList;
  m_dimensionedOver = chemistry;

  vorta3::dimensionEach<QZ_BASE_S>({&ZF, &XS, &X, &XT, &XLOG, &Y, &ZT}, components);
  W.SetDim(saltReactions, components);
  vorta3::dimensionEach<QZ_BASE_I>({&HS, &SS, &RHOS, &RHOMS, &MWS, &SF, &SFACTOR, &SFACTORLOG},
                                   saltReactions);
  vorta3::dimensionEach<QZ_BASE_S>({&GEN, &KVLE, &EFF, &YIN, &RESID}, components);
  vorta3::dimensionEach<QZ_BASE_I>({&EQRESID, &EXT}, reactions);
  vorta3::dimensionEach<QZ_BASE_I>({&XSALT, &XIONPROD}, saltReactions);
  BaseType::SetDims();
}

qz_long QZ_PROPS_EFLASH::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

bool QZ_PROPS_EFLASH::DimensionedOverCurrentChemistry() { return m_dimensionedOver == CHEM.Structure(); }

namespace {

// The product of X(s), each to the power, over the species s of one of the chemistry's species sets
// of the reaction, leaving out the one at position skip.
template <class Sets>
double multiplyFractions(QZ_PROPS_EFLASH& flash, Sets QZ_CHEMISTRY::*sets, int reaction, int skip,
                         int power) {
  double product = 1.0;
  QZ_CHEMISTRY* chemistry = flash.CHEM.Structure();
  const QZ_STRINGSET* species = chemistry ? (chemistry->*sets).FindElement(reaction) : nullptr;
  if (!species) return product;
  const VXValue members = species->fv();
  int position = skip;
  for (int k = 0; k < members.SetSize(); ++k, --position) {
    if (position == 0) continue;
    const QZ_MOLEFRACTION* x = flash.X.FindElement(members.String(k));
    const double value = x ? x->Real() : 0.0;
    for (int n = 0; n < power; ++n) product *= value;
  }
  return product;
}

}  // namespace

double QZ_PROPS_EFLASH::MultiplyP1Fractions(int reaction, int skip) {
  return multiplyFractions(*this, &QZ_CHEMISTRY::P1, reaction, skip, 1);
}

double QZ_PROPS_EFLASH::MultiplyP2FractionsSquared(int reaction, int skip) {
  return multiplyFractions(*this, &QZ_CHEMISTRY::P2, reaction, skip, 2);
}
