#include "types/ports/materialportr.h"

QZ_MATERIALPORTR::QZ_MATERIALPORTR(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MATERIALPORTR::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MATERIALPORTR_PROPERTY VORTA3_PORT_REGISTRATION
#include "types/ports/port_properties.def"
}

// The base's assignments one level down (a - 1), then the own ones with this level's a; the result
// is the base's.
qz_long QZ_MATERIALPORTR::ExecuteAssignments(int a, int b) {
  const qz_long result = BaseType::ExecuteAssignments(a - 1, b);
  QZ_Value slip(1.0, static_cast<unsigned>(b), static_cast<unsigned>(a), 1);
  SLIP.Assign(&slip);
  return result;
}

int QZ_MATERIALPORTR::SetUpEquations() {
  return m_equations.SetUpEquations(*this, BaseType::SetUpEquations(), m_pOwner);
}

int QZ_MATERIALPORTR::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  return m_equations.JacPattern(*this, p, q, [&] { return BaseType::JacPattern(p, q, r); });
}
