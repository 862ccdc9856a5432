#include "models/reactor/vorta3.h"

#include "declarations/equations/equations.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_VORTA3::QZ_VORTA3(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_VORTA3::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactor/reactor_properties.def"
#include "types/members/register_members.inc"
}

int QZ_VORTA3::SetUpEquations() {
  return decl::setUpEquations(*this, BaseType::SetUpEquations(), EquationProgram(), m_pOwner, m_groupBase,
                              m_ownEqnCount);
}

int QZ_VORTA3::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  return decl::jacPattern(
      *this, p, q, [&] { return BaseType::JacPattern(p, q, r); }, EquationProgram(), m_groupBase,
      m_nPatternEntries);
}
