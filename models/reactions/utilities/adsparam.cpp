#include "models/reactions/utilities/adsparam.h"

#include "declarations/assignments/program.h"

// The members are built by their own initialisers, in declaration order; when one of them or the
// registration throws, the language destroys what was built, in reverse order, and the base.
QZ_ADSPARAM::QZ_ADSPARAM(bool withProperties, QZ_Container* container) : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_ADSPARAM::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MEMBER_TABLE "models/reactions/utilities/adsparam_properties.def"
#include "types/members/register_members.inc"
}

void QZ_ADSPARAM::SetDims() {
  EXPONENT.SetDim(ACTIVECOMPS);
  BaseType::SetDims();
}

qz_long QZ_ADSPARAM::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

// Four complete loops: every exponent's value before the first specification, and so on.
const decl::AssignmentProgram& QZ_ADSPARAM::AssignmentStatements() {
  using namespace decl;
  using S = QZ_ADSPARAM;
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex c = p.textIndex();
    const auto each = [&](int number, auto facet, Value value) {
      p.loop(over(c, member(&S::ACTIVECOMPS).set()),
             [&] { p.assign(number, facet(self<S>().at(&S::EXPONENT, c)), value); });
    };
    each(
        1, [](auto e) { return Target(e); }, val::integer(0));
    each(
        2, [](auto e) { return Target(e->*&QZ_Variable::SPEC); }, val::spec(QZ_SPEC_FIXED));
    each(
        3, [](auto e) { return Target(e->*&QZ_REALVARIABLE::LOWER); }, val::integer(-5));
    each(
        4, [](auto e) { return Target(e->*&QZ_REALVARIABLE::UPPER); }, val::integer(5));
    return p;
  }();
  return program;
}
