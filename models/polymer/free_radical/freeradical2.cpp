#include "models/polymer/free_radical/freeradical2.h"

#include "declarations/assignments/program.h"
#include "declarations/equations/frame.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_FREERADICAL2::QZ_FREERADICAL2(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_FREERADICAL2::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/polymer/free_radical/freeradical2_properties.def"
#include "types/members/register_members.inc"
}

void QZ_FREERADICAL2::SetDims() {
  X.SetDim(*ComponentList);
  RATES.SetDim(*ComponentList);
  GF.SetDim(*QZ_GF_SET1);
  BaseType::SetDims();
}

qz_long QZ_FREERADICAL2::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

int QZ_FREERADICAL2::SetUpEquations() {
  return decl::setUpEquations(*this, BaseType::SetUpEquations(), EquationProgram(), m_pOwner, m_groupBase,
                              m_localEqnCount);
}

int QZ_FREERADICAL2::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  return decl::jacPattern(
      *this, p, q, [&] { return BaseType::JacPattern(p, q, r); }, EquationProgram(), m_groupBase,
      m_patternCount);
}
