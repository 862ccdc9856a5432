#include "models/reactions/customvarstruct.h"

#include "models/equations/frame.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_CUSTOMVARSTRUCT::QZ_CUSTOMVARSTRUCT(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CUSTOMVARSTRUCT::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/customvarstruct_properties.def"
#include "types/members/register_members.inc"
}

int QZ_CUSTOMVARSTRUCT::SetUpEquations() {
  return decl::setUpEquations(*this, BaseType::SetUpEquations(), decl::noEquations(), m_pOwner, m_groupBase,
                              m_ownEqnCount);
}

int QZ_CUSTOMVARSTRUCT::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  return decl::jacPattern(
      *this, p, q, [&] { return BaseType::JacPattern(p, q, r); }, decl::noEquations(), m_groupBase,
      m_nPatternEntries);
}
