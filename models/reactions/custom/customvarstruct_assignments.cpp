// A custom variable's statements: its component choices from the component list, its value fixed,
// and the unit its kind is read in.
#include "declarations/assignments/program.h"
#include "models/reactions/custom/customvarstruct.h"

qz_long QZ_CUSTOMVARSTRUCT::ExecuteAssignments(int a, int b) {
  // The base runs first and its status is what the caller gets; the statements below add nothing
  // to it.
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_CUSTOMVARSTRUCT::AssignmentStatements() {
  using namespace decl;
  using V = QZ_CUSTOMVARSTRUCT;
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    // Ties the choices for VARCOMP to the component list.
    p.assign(1, member(&V::VARCOMP)->*&QZ_STRINGPARAMETER::VALID, val::set(components()));
    p.assign(2, member(&V::VARVALUE)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED));
    const auto type = member(&V::VARTYPE);
    // Statements 3 to 5 are alternatives, so a single one sets the unit: "Saturation Pressure"
    // fails the first test, matches the second and is read in bar.
    p.when(equals(type, "Temperature"), [&] { p.assign(3, member(&V::VARUNITS), val::text("C")); })
        .elseIf(oneOf(type, {"Partial Pressure", "Pressure", "Saturation Pressure"}),
                [&] { p.assign(4, member(&V::VARUNITS), val::text("bar")); })
        .otherwise([&] { p.assign(5, member(&V::VARUNITS), val::text("")); });
    return p;
  }();
  return program;
}
