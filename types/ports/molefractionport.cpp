#include "types/ports/molefractionport.h"

QZ_MOLEFRACTIONPORT::QZ_MOLEFRACTIONPORT(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MOLEFRACTIONPORT::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MOLEFRACTIONPORT_PROPERTY VORTA3_PORT_REGISTRATION
#include "types/ports/port_properties.def"
}

// No assignments of its own: the base's, one level down.
qz_long QZ_MOLEFRACTIONPORT::ExecuteAssignments(int a, int b) {
  return BaseType::ExecuteAssignments(a - 1, b);
}

int QZ_MOLEFRACTIONPORT::SetUpEquations() {
  return m_equations.SetUpEquations(*this, BaseType::SetUpEquations(), m_pOwner);
}

int QZ_MOLEFRACTIONPORT::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  return m_equations.JacPattern(*this, p, q, [&] { return BaseType::JacPattern(p, q, r); });
}
