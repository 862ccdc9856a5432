#include "types/ports/heatport.h"

QZ_HEATPORT::QZ_HEATPORT(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_HEATPORT::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define HEATPORT_PROPERTY VORTA3_PORT_REGISTRATION
#include "types/ports/port_properties.def"
}

// No assignments of its own: the base's, one level down.
qz_long QZ_HEATPORT::ExecuteAssignments(int a, int b) { return BaseType::ExecuteAssignments(a - 1, b); }

int QZ_HEATPORT::SetUpEquations() {
  return m_equations.SetUpEquations(*this, BaseType::SetUpEquations(), m_pOwner);
}

int QZ_HEATPORT::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  return m_equations.JacPattern(*this, p, q, [&] { return BaseType::JacPattern(p, q, r); });
}
