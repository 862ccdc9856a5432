// The custom parameters' statements: every request flag false, then raised by each custom variable's
// kind and phase, so no flag keeps a request of a variable since removed.
#include <type_traits>

#include "declarations/assignments/program.h"
#include "models/reactions/custom/customrxnparam.h"

qz_long QZ_CUSTOMRXNPARAM::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

namespace {

using CP = QZ_CUSTOMRXNPARAM;

// The flags are the table's logical rows (6 to 28): statements 1 to 23 in the table's order.
template <class T>
void clearFlag(decl::AssignmentProgram& p, int row, T CP::*property) {
  if constexpr (std::is_same_v<T, QZ_LOGICALPARAMETER>)
    p.assign(row - 5, decl::member(property), decl::val::logical(false));
}

}  // namespace

const decl::AssignmentProgram& QZ_CUSTOMRXNPARAM::AssignmentStatements() {
  using namespace decl;
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
#define MEMBER(row, name, type, description) clearFlag(p, row, &CP::name);
#include "models/reactions/custom/customrxnparam_properties.def"
#undef MEMBER
    const TextIndex v = p.textIndex();
    p.loop(over(v, member(&CP::VARNAMELIST).set()), [&] {
      const auto variable = self<CP>().at(&CP::CUSTOMVARS, v);
      const auto raise = [&](const Condition& asks, int number, QZ_LOGICALPARAMETER CP::*flag) {
        p.when(asks, [&] { p.assign(number, member(flag), val::logical(true)); });
      };
#define KIND(type, number, flag) \
  raise(equals(variable->*&QZ_CUSTOMVARSTRUCT::VARTYPE, type), number, &CP::flag);
#define PHASE(phase, number, flag) \
  raise(equals(variable->*&QZ_CUSTOMVARSTRUCT::VARPHASE, phase), number, &CP::flag);
#include "models/reactions/custom/customrxnparam_requests.def"
#undef KIND
#undef PHASE
    });
    return p;
  }();
  return program;
}
