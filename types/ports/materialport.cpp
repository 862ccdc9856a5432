#include "types/ports/materialport.h"

#include "types/ports/port_assignments.h"

QZ_MATERIALPORT::QZ_MATERIALPORT(bool withProperties, QZ_Container* container) : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MATERIALPORT::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MATERIALPORT_PROPERTY VORTA3_PORT_REGISTRATION
#include "types/ports/port_properties.def"
}

namespace {
const decl::AssignmentProgram& materialportAssignments() {
  using P = QZ_MATERIALPORT;
  static const decl::AssignmentProgram program = [] {
    using namespace decl;
    AssignmentProgram p;
    // The flowsheet's temperature limits (in C), then T's bounds from what the globals hold now: a
    // limit the user set wins over the one assigned here.
    p.assign(1, member(&P::T_MAX).global(), val::real(9726.85));
    p.assign(2, member(&P::T_MIN).global(), val::real(-253.15));
    p.assign(3, member(&P::AV), val::real(1.0));
    vorta3::boundFromGlobal(p, 4, member(&P::T)->*&QZ_REALVARIABLE::UPPER, member(&P::T_MAX));
    vorta3::boundFromGlobal(p, 5, member(&P::T)->*&QZ_REALVARIABLE::LOWER, member(&P::T_MIN));
    return p;
  }();
  return program;
}
}  // namespace

qz_long QZ_MATERIALPORT::ExecuteAssignments(int a, int b) {
  return vorta3::portAssignments(*this, BaseType::ExecuteAssignments(a - 1, b), materialportAssignments(), a,
                                 b);
}
