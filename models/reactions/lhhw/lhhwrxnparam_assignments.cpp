// The LHHW parameters' statements: one adsorption term to start with, four coefficients of its
// adsorption constant, the power of the adsorption expression and the driving-force coefficients,
// whose table the power law's parameters share (numbered eleven further on here).
#include "declarations/assignments/program.h"
#include "models/reactions/lhhw/lhhwrxnparam.h"

qz_long QZ_LHHWRXNPARAM::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_LHHWRXNPARAM::AssignmentStatements() {
  using namespace decl;
  using P = QZ_LHHWRXNPARAM;
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const IntIndex i = p.intIndex(), k = p.intIndex();
    const auto self = decl::self<P>();
    p.passes([&] { p.indexSet(1, member(&P::QZ_KADSCOEF_SET2), integers("1\":4\"")); },
             [&] {
               p.assign(2, member(&P::NADSTERM), val::integer(1));
               p.assign(3, member(&P::ADSTERMSET), val::set(range(member(&P::NADSTERM))));
               // Four loops, one per statement, the inner one over the literal made anew for each term.
               const auto coefficients = [&](int number, auto facet, Value value) {
                 p.loop({over(i, member(&P::ADSTERMSET).set()), over(k, integers("1\":4\""))},
                        [&] { p.assign(number, facet(self.at(&P::KADSCOEF, i, k)), value); });
               };
               coefficients(
                   4, [](auto v) { return v; }, val::integer(0));
               coefficients(
                   5, [](auto v) { return v->*&QZ_Variable::SPEC; }, val::spec(QZ_SPEC_FIXED));
               coefficients(
                   6, [](auto v) { return v->*&QZ_REALVARIABLE::LOWER; }, val::real(-1e15));
               coefficients(
                   7, [](auto v) { return v->*&QZ_REALVARIABLE::UPPER; }, val::real(1e15));
               const auto power = member(&P::ADS_POWER);
               p.assign(8, power, val::integer(0));
               p.assign(9, power->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED));
               p.assign(10, power->*&QZ_REALVARIABLE::LOWER, val::integer(0));
               p.assign(11, power->*&QZ_REALVARIABLE::UPPER, val::integer(5));
#define COEFFICIENT(first, name, value)                                       \
  {                                                                           \
    const auto v = member(&P::name);                                          \
    p.assign(first + 11, v, val::real(value));                                \
    p.assign(first + 12, v->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED)); \
    p.assign(first + 13, v->*&QZ_REALVARIABLE::LOWER, val::real(-1e15));      \
    p.assign(first + 14, v->*&QZ_REALVARIABLE::UPPER, val::real(1e15));       \
  }
#include "models/reactions/power_law/powerlawrxnparam_assignments.def"
#undef COEFFICIENT
             });
    return p;
  }();
  return program;
}
