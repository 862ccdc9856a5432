#include "types/ports/materialport.h"

#include "types/ports/port_assignments.h"

QZ_MATERIALPORT::QZ_MATERIALPORT(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MATERIALPORT::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MATERIALPORT_PROPERTY VORTA3_PORT_REGISTRATION
#include "types/ports/port_properties.def"
}

// The base's assignments one level down (a - 1), then the own ones with this level's a; the result
// is the base's.
qz_long QZ_MATERIALPORT::ExecuteAssignments(int a, int b) {
  const qz_long result = BaseType::ExecuteAssignments(a - 1, b);
  // The flowsheet's temperature limits (in C), then T's bounds from what the globals hold now: a limit
  // the user set wins over the one assigned here.
  vorta3::assignGlobal(T_MAX, 9726.85, b, a, 1);
  vorta3::assignGlobal(T_MIN, -253.15, b, a, 2);
  QZ_Value av(1.0, static_cast<unsigned>(b), static_cast<unsigned>(a), 3);
  AV.Assign(&av);
  vorta3::assignBoundFromGlobal(T.UPPER, T_MAX, b, a, 4);
  vorta3::assignBoundFromGlobal(T.LOWER, T_MIN, b, a, 5);
  return result;
}

int QZ_MATERIALPORT::SetUpEquations() {
  return m_equations.SetUpEquations(*this, BaseType::SetUpEquations(), m_pOwner);
}

int QZ_MATERIALPORT::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  return m_equations.JacPattern(*this, p, q, [&] { return BaseType::JacPattern(p, q, r); });
}
