// The class distribution's statements: one GLHHW class model per sub-class of a GLHHW class, each
// given the distribution's configuration and its sub-class number. A class number that names no
// class of the configuration is recorded by the host and makes no class model.
#include "declarations/assignments/program.h"
#include "models/reactions/configuration/kobclsdistunion.h"
#include "models/reactions/configuration/kobrxncfg.h"

qz_long QZ_KOBCLSDISTUNION::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_KOBCLSDISTUNION::AssignmentStatements() {
  using namespace decl;
  using D = QZ_KOBCLSDISTUNION;
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const IntIndex i = p.intIndex();
    const auto cls = member(&D::IRXNCFG).structure().at(&QZ_KOBRXNCFG::CLSPARAM, member(&D::ICLS));
    // NSUBCLS is read whatever the class; a missing class reads as no sub-class.
    const auto subclasses = [&] {
      return upTo(numberOf(cls->*&QZ_KOBCLSPARAMUNION::NSUBCLS) *
                  flag(equals(cls->*&QZ_RXNCLSDEFSTRUCT::RXNCLASS, "GLHHW")));
    };
    p.passes([&] { p.indexSet(1, member(&D::QZ_GLHHW_SET1), subclasses()); },
             [&] {
               p.loop(over(i, subclasses()), [&] {
                 p.assign(2, dereferenced(self<D>().at(&D::GLHHW, i)->*&QZ_GLHHWCLSDIST::IRXNCFG),
                          val::structureName(member(&D::IRXNCFG)));
               });
               p.loop(over(i, subclasses()), [&] {
                 p.assign(3, self<D>().at(&D::GLHHW, i)->*&QZ_GLHHWCLSDIST::ISUBCLS, val::integer(i));
               });
             });
    return p;
  }();
  return program;
}
