#include "models/polymer/free_radical/freeradical2.h"

#include "declarations/assignments/program.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_FREERADICAL2::QZ_FREERADICAL2(bool withProperties, QZ_Container* container)
    : DeclaredEquationsType(container) {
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
