// The gel-effect model's statements and equations. The gel factors are indexed by {0} and the
// structure's correlation numbers: GF(0) is the neutral factor the structure's selectors name by
// default, fixed at 1; each numbered factor follows its correlation, or is 1 with gel effects off.
#include "declarations/assignments/program.h"
#include "declarations/equations/equations.h"
#include "models/polymer/free_radical/freeradical2.h"

namespace {

using namespace decl;
using M = QZ_FREERADICAL2;
using FR = QZ_FRGLOBAL2;

// The structure FR names, read anew at every use.
Ref<FR> structure() { return member(&M::FR).structure(); }

}  // namespace

const AssignmentProgram& QZ_FREERADICAL2::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const auto tMax = member(&M::T_MAX).global(), tMin = member(&M::T_MIN).global();
    p.assign(1, tMax, val::real(9726.85));
    p.assign(2, tMin, val::real(-253.15));
    // The host's range from 0 to the smallest integer is empty, so 0 is written as a literal.
    const SetSource factors = unite(integers("0\""), (structure()->*&FR::GELIDSET).set());
    p.passes([&] { p.indexSet(3, member(&M::QZ_GF_SET1), factors); },
             [&] {
               p.assign(4, member(&M::TAU), val::real(1e-4));
               p.assign(5, member(&M::TAU)->*&QZ_REALVARIABLE::SCALE, val::real(1e-4));
               p.assign(6, member(&M::BETA), val::real(1e-4));
               p.assign(7, member(&M::BETA)->*&QZ_REALVARIABLE::SCALE, val::real(1e-4));
               p.assign(8, member(&M::TK)->*&QZ_REALVARIABLE::UPPER, val::number(numberOf(tMax) + 273.15));
               p.assign(9, member(&M::TK)->*&QZ_REALVARIABLE::LOWER, val::number(numberOf(tMin) + 273.15));
               p.assign(10, dereferenced(member(&M::FRM)->*&QZ_FRMECH2::FR),
                        val::structureName(member(&M::FR)));
             });
    return p;
  }();
  return program;
}

const Program& QZ_FREERADICAL2::EquationProgram() {
  static const Program program = [] {
    Program p;
    const Expr TK = member(&M::TK), XP = member(&M::XP);
    // T is the holder's (the reactor's), reached through the external reference.
    p.eq("QZ_Eqn1", 173, TK - (273.15 + Expr(external(&M::T))));
    p.eq("QZ_Eqn2", 174, -1.0 + Expr(self<M>().at(&M::GF, 0)));
    const IntIndex i = p.intIndex();
    p.loop(over(i, (structure()->*&FR::GELIDSET).set()), [&] {
      const Expr GF = self<M>().at(&M::GF, i);
      const auto a = [&](const char* name) -> Expr { return structure().at(&FR::GELPARAMETERS, i, name); };
      const auto correlation = structure().at(&FR::GELCORRELATION, i);
      p.when(equals(structure()->*&FR::GELEFFECTS, "No"), [&] { p.eq("QZ_Eqn3", 175, -1.0 + GF); })
          .elseIf(equals(correlation, "Correlation 1"),
                  [&] { p.eq("QZ_Eqn4", 175, GF - a("a1") / (1 + a("a2") * pow(1e-05 + XP, a("a3")))); })
          .elseIf(equals(correlation, "Correlation 2"), [&] {
            const Expr growth = (a("a1") + a("a2") * TK) / (1 - a("a9") * XP);
            const Expr decay = exp(neg((a("a3") + a("a4") * TK) * XP + (a("a5") + a("a6") * TK) * sqr(XP) +
                                       (a("a7") + a("a8") * TK) * pow(XP, Expr(3))));
            p.eq("QZ_Eqn5", 175, GF - pow(1e-05 + growth * decay, a("a10")));
          });
      // A "User Correlation" gets no equation here.
    });
    return p;
  }();
  return program;
}
