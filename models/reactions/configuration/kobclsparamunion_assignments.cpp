// The class union's assignments: one GLHHW sub-class structure, or the equilibrium class structure, by
// the class's kinetics class; and its one sub-class.
#include "declarations/assignments/program.h"
#include "models/reactions/configuration/kobclsparamunion.h"

// The base runs first, one level down (a - 1), and its status is what the caller gets;
// runAssignments adds nothing to it.
qz_long QZ_KOBCLSPARAMUNION::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_KOBCLSPARAMUNION::AssignmentStatements() {
  using K = QZ_KOBCLSPARAMUNION;
  static const decl::AssignmentProgram program = [] {
    decl::AssignmentProgram p;
    const auto rxnClass = decl::member(&QZ_RXNCLSDEFSTRUCT::RXNCLASS);
    const auto nsubcls = decl::member(&K::NSUBCLS);
    p.passes(
        [&] {
          // The class test is a factor of 1 or 0: with NSUBCLS 1 the set is 1..1 for "GLHHW", and
          // 1 * 0 = 0 leaves it empty for another class.
          p.indexSet(1, decl::member(&K::QZ_GLHHW_SET1),
                     decl::upTo(decl::numberOf(nsubcls) * decl::flag(decl::equals(rxnClass, "GLHHW"))));
          // NSUBCLS plays no part here: an "Equil" class has one structure.
          p.indexSet(2, decl::member(&K::QZ_EQUIL_SET1),
                     decl::upTo(decl::flag(decl::equals(rxnClass, "Equil"))));
        },
        [&] {
          p.assign(3, nsubcls, decl::val::integer(1));
          // Both bounds equal the value, so 1 is the one number in range.
          p.assign(4, nsubcls->*&QZ_INTEGERPARAMETER::LOWER, decl::val::integer(1));
          p.assign(5, nsubcls->*&QZ_INTEGERPARAMETER::UPPER, decl::val::integer(1));
        });
    return p;
  }();
  return program;
}
