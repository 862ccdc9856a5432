#include "models/reactions/adsparam.h"

#include "models/equations/frame.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_ADSPARAM::QZ_ADSPARAM(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_ADSPARAM::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/adsparam_properties.def"
#include "types/members/register_members.inc"
}

int QZ_ADSPARAM::SetUpEquations() {
  return decl::setUpEquations(*this, BaseType::SetUpEquations(), decl::noEquations(), m_pOwner, m_groupBase,
                              m_ownEqnCount);
}

int QZ_ADSPARAM::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  return decl::jacPattern(
      *this, p, q, [&] { return BaseType::JacPattern(p, q, r); }, decl::noEquations(), m_groupBase,
      m_nPatternEntries);
}

void QZ_ADSPARAM::SetDims() {
  EXPONENT.SetDim(ACTIVECOMPS);
  BaseType::SetDims();
}
