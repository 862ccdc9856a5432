// The GLHHW class parameters' statements: one term by default, its coefficients and the adsorption
// power fixed at 0, and the factor and offset of the class's pressure unit.
#include "declarations/assignments/program.h"
#include "models/reactions/configuration/unit_chain.h"
#include "models/reactions/glhhw/glhhwclsparam.h"

qz_long QZ_GLHHWCLSPARAM::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_GLHHWCLSPARAM::AssignmentStatements() {
  using namespace decl;
  using C = QZ_GLHHWCLSPARAM;
  // The program is a function-local static, built on the first call and then shared by every
  // object. Its statements therefore name members, and runAssignments supplies the object they act
  // on.
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const IntIndex i = p.intIndex(), j = p.intIndex();
    const auto coefficient = [&] { return self<C>().at(&C::KADSCOEF, i, j); };
    const auto power = member(&C::ADS_POWER);
    const Ref<QZ_REALPARAMETER> factor = member(&C::CONCUNITCONV1), offset = member(&C::CONCUNITCONV2);
    p.passes(
        [&] { p.indexSet(1, member(&C::QZ_KADSCOEF_SET2), integers("1\":4\"")); },
        [&] {
          // The count comes before the set made from it, and the set before the loops over it.
          // With the default count of 1, the set holds one term and the loops reach only that
          // term's coefficients.
          p.assign(2, member(&C::NADSTERM), val::integer(1));
          p.assign(3, member(&C::ADSTERMSET), val::set(range(member(&C::NADSTERM))));
          const std::vector<LoopSpec> terms{over(i, member(&C::ADSTERMSET).set()),
                                            over(j, integers("1\":4\""))};
          p.loop(terms, [&] { p.assign(4, coefficient(), val::integer(0)); });
          p.loop(terms, [&] { p.assign(5, coefficient()->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED)); });
          // The starting value 0 sits on the lower bound, and the range allowed is 0 to 5.
          p.assign(6, power, val::integer(0));
          p.assign(7, power->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED));
          p.assign(8, power->*&QZ_REALVARIABLE::LOWER, val::integer(0));
          p.assign(9, power->*&QZ_REALVARIABLE::UPPER, val::integer(5));
          // A factor of 1 and an offset of 0 leave a value unchanged. They are set first because
          // the unit chain, which is handed these same two references, is stated only for the
          // partial pressure basis.
          p.assign(10, factor, val::real(1.0));
          p.assign(11, offset, val::real(0.0));
          static const std::vector<units::UnitRow> pressure = units::pressureUnits(12);
          p.when(equals(member(&C::CBASIS), "Partial pressure"),
                 [&] { units::unitChain(p, member(&C::PRESUNIT), pressure, nullptr, &factor, &offset); });
        });
    return p;
  }();
  return program;
}
