#include "models/reactions/equilibrium/equilclsparam.h"

#include "declarations/assignments/program.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_EQUILCLSPARAM::QZ_EQUILCLSPARAM(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_EQUILCLSPARAM::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/equilibrium/equilclsparam_properties.def"
#include "types/members/register_members.inc"
}

qz_long QZ_EQUILCLSPARAM::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

// K starts at 1000 as an initial value; without the concentration product the dynamic rate is stated on the
// separate products, and K is raised to 100000 for it.
const decl::AssignmentProgram& QZ_EQUILCLSPARAM::AssignmentStatements() {
  using E = QZ_EQUILCLSPARAM;
  static const decl::AssignmentProgram program = [] {
    decl::AssignmentProgram p;
    const auto k = decl::member(&E::K);
    p.assign(1, decl::member(&E::USEDISTINCTSSRATEEQN), decl::val::text("No"));
    p.assign(2, decl::member(&E::USECONCPRODUCT), decl::val::logical(true));
    p.assign(3, k->*&QZ_Variable::SPEC, decl::val::spec(QZ_SPEC_FIXED));
    p.assign(4, k, decl::val::real(1000.0));
    p.when(decl::isTrue(decl::member(&E::USECONCPRODUCT)), [&] {
       p.assign(5, k, decl::val::real(1000.0));
     }).otherwise([&] { p.assign(6, k, decl::val::real(100000.0)); });
    return p;
  }();
  return program;
}
