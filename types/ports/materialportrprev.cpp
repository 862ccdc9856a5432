/*
 * Gives the reverse-flow members their dimension, default values and bounds, and lets F go
 * negative. The program reads T_MAX and T_MIN, which the program of QZ_MATERIALPORT further up the
 * chain assigns, so the base's assignments have to come first.
 */
#include "types/ports/materialportrprev.h"

#include "types/ports/port_assignments.h"

QZ_MATERIALPORTRPREV::QZ_MATERIALPORTRPREV(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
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

namespace {
const decl::AssignmentProgram& materialportrprevAssignments() {
  using P = QZ_MATERIALPORTRPREV;
  static const decl::AssignmentProgram program = [] {
    using namespace decl;
    AssignmentProgram p;
    p.assign(1, member(&P::AVREV), val::real(1.0));
    // TREV takes the same two global limits that bound T.
    vorta3::boundFromGlobal(p, 2, member(&P::TREV)->*&QZ_REALVARIABLE::UPPER, member(&P::T_MAX));
    vorta3::boundFromGlobal(p, 3, member(&P::TREV)->*&QZ_REALVARIABLE::LOWER, member(&P::T_MIN));
    vorta3::evenFractions(p, 4, &P::ZREV);
    // A reverse flow is a negative F.
    p.assign(5, member(&P::F)->*&QZ_REALVARIABLE::LOWER, val::real(-1e8));
    return p;
  }();
  return program;
}
}  // namespace

// The base call is an argument, so it finishes before portAssignments starts, and the limits it
// assigns are in place when TREV's bounds read them.
qz_long QZ_MATERIALPORTRPREV::ExecuteAssignments(int a, int b) {
  return vorta3::portAssignments(*this, BaseType::ExecuteAssignments(a - 1, b),
                                 materialportrprevAssignments(), a, b);
}
