#include "models/polymer/free_radical/frglobal2.h"

#include "declarations/equations/frame.h"
#include "types/arrays/dimension.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_FRGLOBAL2::QZ_FRGLOBAL2(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_FRGLOBAL2::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/polymer/free_radical/frglobal2_properties.def"
#include "types/members/register_members.inc"
}

void QZ_FRGLOBAL2::SetDims() {
#define SET(set) &*set
#define FRGLOBAL2_DIM(position, array, ...) vorta3::dimension(array, __VA_ARGS__);
#include "models/polymer/free_radical/frglobal2_dimensions.def"
#undef FRGLOBAL2_DIM
#undef SET
  BaseType::SetDims();
}

int QZ_FRGLOBAL2::SetUpEquations() {
  return decl::setUpEquations(*this, BaseType::SetUpEquations(), decl::noEquations(), m_pOwner, m_groupBase,
                              m_ownEqnCount);
}

int QZ_FRGLOBAL2::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  return decl::jacPattern(
      *this, p, q, [&] { return BaseType::JacPattern(p, q, r); }, decl::noEquations(), m_groupBase,
      m_nPatternEntries);
}
