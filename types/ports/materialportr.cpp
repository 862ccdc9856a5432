/*
 * Adds a default of 1.0 for SLIP to what the base port assigns, through a program that is built
 * once and applied to whichever port asks.
 */
#include "types/ports/materialportr.h"

#include "types/ports/port_assignments.h"

QZ_MATERIALPORTR::QZ_MATERIALPORTR(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MATERIALPORTR::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MATERIALPORTR_PROPERTY VORTA3_PORT_REGISTRATION
#include "types/ports/port_properties.def"
}

namespace {
const decl::AssignmentProgram& materialportrAssignments() {
  static const decl::AssignmentProgram program = [] {
    decl::AssignmentProgram p;
    p.assign(1, decl::member(&QZ_MATERIALPORTR::SLIP), decl::val::real(1.0));
    return p;
  }();
  return program;
}
}  // namespace

// The level a drops by one per base: called with 3, QZ_MATERIALPORT gets 2, QZ_MOLEFRACTIONPORT 1
// and QZ_MAINPORT 0, while this type's own program is still run with 3.
qz_long QZ_MATERIALPORTR::ExecuteAssignments(int a, int b) {
  return vorta3::portAssignments(*this, BaseType::ExecuteAssignments(a - 1, b), materialportrAssignments(), a,
                                 b);
}
