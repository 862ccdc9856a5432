/*
 * Registers the port's properties after those of QZ_MAINPORT and adds no dimensions, so Z is still
 * sized by the inherited SetDims.
 */
#include "types/ports/molefractionport.h"

QZ_MOLEFRACTIONPORT::QZ_MOLEFRACTIONPORT(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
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
  // Called with a = 2, QZ_MAINPORT gets 1.
  return BaseType::ExecuteAssignments(a - 1, b);
}
