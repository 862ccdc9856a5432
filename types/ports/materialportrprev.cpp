#include "types/ports/materialportrprev.h"

#include "types/ports/port_assignments.h"

QZ_MATERIALPORTRPREV::QZ_MATERIALPORTRPREV(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MATERIALPORTRPREV::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MATERIALPORTRPREV_PROPERTY VORTA3_PORT_REGISTRATION
#include "types/ports/port_properties.def"
}

// ZREV is sized before the bases size Z.
void QZ_MATERIALPORTRPREV::SetDims() {
  ZREV.SetDim(ComponentList);
  BaseType::SetDims();
}

// The base's assignments one level down (a - 1), then the own ones with this level's a; the result
// is the base's.
qz_long QZ_MATERIALPORTRPREV::ExecuteAssignments(int a, int b) {
  const qz_long result = BaseType::ExecuteAssignments(a - 1, b);
  QZ_Value avrev(1.0, static_cast<unsigned>(b), static_cast<unsigned>(a), 1);
  AVREV.Assign(&avrev);
  vorta3::assignBoundFromGlobal(TREV.UPPER, T_MAX, b, a, 2);
  vorta3::assignBoundFromGlobal(TREV.LOWER, T_MIN, b, a, 3);
  vorta3::assignEvenFractions(ZREV, ComponentList.fv(), b, a, 4);
  // A reverse flow is a negative F.
  QZ_Value lower(-1e8, static_cast<unsigned>(b), static_cast<unsigned>(a), 5);
  F.LOWER.Assign(&lower);
  return result;
}

int QZ_MATERIALPORTRPREV::SetUpEquations() {
  return m_equations.SetUpEquations(*this, BaseType::SetUpEquations(), m_pOwner);
}

int QZ_MATERIALPORTRPREV::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  return m_equations.JacPattern(*this, p, q, [&] { return BaseType::JacPattern(p, q, r); });
}
