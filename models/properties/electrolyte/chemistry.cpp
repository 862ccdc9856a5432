#include "models/properties/electrolyte/chemistry.h"

#include "declarations/assignments/program.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_CHEMISTRY::QZ_CHEMISTRY(bool withProperties, QZ_Container* container) : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CHEMISTRY::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/properties/electrolyte/chemistry_properties.def"
#include "types/members/register_members.inc"
}

void QZ_CHEMISTRY::SetDims() {
  QZ_Set& components = ComponentList;
  vorta3::dimensionEach<QZ_BASE_S>({&CTYPE, &CSALT}, components);
  vorta3::dimensionEach<QZ_BASE_I>({&RXN_STATUS, &RXN_TYPE, &RXN_FORM}, NRXN);
  STOIC.SetDim(NRXN, components);
  vorta3::dimensionEach<QZ_BASE_I>({&REAC, &PROD}, NRXN);
  vorta3::dimensionEach<QZ_BASE_IS>({&R1ARRAY, &R2ARRAY, &P1ARRAY, &P2ARRAY}, NRXN, components);
  vorta3::dimensionEach<QZ_BASE_I>({&R1, &R2, &P1, &P2}, NRXN);
  GENARRAY.SetDim(NRXN, components);
  RXNSET.SetDim(components);
  BaseType::SetDims();
}

qz_long QZ_CHEMISTRY::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}
