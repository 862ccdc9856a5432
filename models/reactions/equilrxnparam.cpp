/*
 * Passes equation set-up and the Jacobian pattern through the base and adds no equations. Set-up
 * has to come first, because the pattern step uses the group base it stores.
 */
#include "models/reactions/equilrxnparam.h"

#include "models/equations/frame.h"

QZ_EQUILRXNPARAM::QZ_EQUILRXNPARAM(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

int QZ_EQUILRXNPARAM::SetUpEquations() {
  return decl::setUpEquations(*this, BaseType::SetUpEquations(), decl::noEquations(), m_pOwner, m_groupBase,
                              m_ownEqnCount);
}

int QZ_EQUILRXNPARAM::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  return decl::jacPattern(
      *this, p, q, [&] { return BaseType::JacPattern(p, q, r); }, decl::noEquations(), m_groupBase,
      m_nPatternEntries);
}
