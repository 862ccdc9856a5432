/*
 * Builds a heat port, which registers its properties after the base's and only when asked to, and
 * leaves its assignments to the generic port.
 */
#include "types/ports/heatport.h"

QZ_HEATPORT::QZ_HEATPORT(bool withProperties, QZ_Container* container) : EquationlessType(container) {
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
