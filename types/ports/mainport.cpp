/*
 * Sets up a stream's port: registration on request, Z sized by ComponentList, and even fractions
 * assigned to Z. ExecuteAssignments runs the base's assignments first and passes their result on
 * with its own program.
 */
#include "types/ports/mainport.h"

#include "types/ports/port_assignments.h"

QZ_MAINPORT::QZ_MAINPORT(bool withProperties, QZ_Container* container) : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MAINPORT::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MAINPORT_PROPERTY VORTA3_PORT_REGISTRATION
#include "types/ports/port_properties.def"
}

void QZ_MAINPORT::SetDims() {
  Z.SetDim(ComponentList);
  BaseType::SetDims();
}

namespace {
const decl::AssignmentProgram& mainportAssignments() {
  // Built on the first call and shared by the ports of this type, so it refers to Z by member
  // pointer and not through an object.
  static const decl::AssignmentProgram program = [] {
    decl::AssignmentProgram p;
    // Even mole fractions over the port's components.
    vorta3::evenFractions(p, 1, &QZ_MAINPORT::Z);
    return p;
  }();
  return program;
}
}  // namespace

qz_long QZ_MAINPORT::ExecuteAssignments(int a, int b) {
  return vorta3::portAssignments(*this, BaseType::ExecuteAssignments(a - 1, b), mainportAssignments(), a, b);
}
