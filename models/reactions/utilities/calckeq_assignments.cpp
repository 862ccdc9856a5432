// The equilibrium-constant submodel's statements: the four globals, two unused constants, the
// specifications of ZEQ and STOIC_COEF, TEQ from the holder's temperature and, in the rigorous case,
// an equimolar ZEQ. A reaction the configuration lacks gets no ZEQ; the lookup records why (not
// so a configuration not named yet).
#include "declarations/assignments/program.h"
#include "models/reactions/utilities/calckeq_terms.h"

qz_long QZ_CALCKEQ::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_CALCKEQ::AssignmentStatements() {
  using namespace decl;
  using namespace keq;
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex i = p.textIndex();
    const auto self = decl::self<K>();
    const LoopSpec each = over(i, components());
    p.assign(1, member(&K::C_TO_K).global(), val::real(273.15));
    p.assign(2, member(&K::GJ_TO_KJ).global(), val::real(1000000.0));
    p.assign(3, member(&K::HR_TO_S).global(), val::real(3600.0));
    p.assign(4, member(&K::R).global(), val::real(8.31433));
    p.assign(5, member(&K::P_REF), val::real(1.01325));
    p.assign(6, member(&K::EPS), val::real(1e-8));
    p.loop(each, [&] { p.assign(7, self.at(&K::ZEQ, i)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED)); });
    p.loop(each,
           [&] { p.assign(8, self.at(&K::STOIC_COEF, i)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FREE)); });
    p.loop(each, [&] { p.assign(9, self.at(&K::STOIC_COEF, i), val::real(0.0)); });
    p.assign(10, member(&K::TEQ), val::read(external(&K::T)));
    p.when(reaction() && !correlated() && rigorous(), [&] {
      p.loop(each, [&] { p.assign(11, self.at(&K::ZEQ, i), val::number(1.0 / sizeOf(components()))); });
    });
    return p;
  }();
  return program;
}
