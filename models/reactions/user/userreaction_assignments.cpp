// The user-reaction model's statements, from their table: the globals, the work arrays' index sets
// in both passes and between them the element's fixed values, the phase flag of a stirred tank
// without flash and the specifications of the heats of reaction.
#include <optional>

#include "declarations/assignments/program.h"
#include "models/reactions/user/userreaction.h"
#include "types/option_integer_value.h"

namespace {

using namespace decl;
using U = QZ_USERREACTION;

// The heats of reaction that the equations compute are freed: with KBASE 1 those of the reactions
// without a user heat of reaction, and the remainders QH whenever the model is not exported.
void heatSpecifications(AssignmentProgram& p, IntIndex r) {
  const SetSource reactions = member(&U::REACTIONS).set();
  const auto qhr = self<U>().at(&U::QHR, r)->*&QZ_Variable::SPEC;
  p.when(equals(member(&U::ISEXPORTEDSSMODEL), "No"), [&] {
    p.when(numberOf(member(&U::KBASE)) == 1, [&] {
      p.loop(over(r, reactions), [&] {
        p.when(equals(self<U>().at(&U::USERHOR, r), "No"), [&] {
           p.assign(46, qhr, val::spec(QZ_SPEC_FREE));
         }).otherwise([&] { p.assign(47, qhr, val::spec(QZ_SPEC_FIXED)); });
      });
    });
    p.loop(over(r, reactions),
           [&] { p.assign(48, self<U>().at(&U::QH, r)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FREE)); });
  });
}

}  // namespace

const decl::AssignmentProgram& QZ_USERREACTION::AssignmentStatements() {
  static const decl::AssignmentProgram program = [] {
    AssignmentProgram p;
    const IntIndex i = p.intIndex();
    const TextIndex c = p.textIndex();
#define GLOBAL(name) member(&U::name).global()
#define OWN(name) member(&U::name)
#define UR_FACET_NONE(ref) ref
#define UR_FACET_SPEC(ref) ((ref)->*&QZ_Variable::SPEC)
#define UR_FACET_UPPER(ref) ((ref)->*&QZ_REALVARIABLE::UPPER)
#define UR_FACET_LOWER(ref) ((ref)->*&QZ_REALVARIABLE::LOWER)
#define UR_KIND_REAL(x) val::real(x)
#define UR_KIND_INTEGER(x) val::integer(x)
#define UR_KIND_TEXT(x) val::text(x)
#define UR_KIND_SPEC(x) val::spec(x)
#define UR_KIND_READ(ref) val::read(ref)
#define UR_KIND_RANGE(ref) val::set(range(ref))
#define UR_KIND_OPTION(x) val::integerOf(val::listOption(x), &OptionIntegerValue)
#define UR_GLOBAL(number, global, value) p.assign(number, GLOBAL(global), val::real(value));
#include "models/reactions/user/userreaction_assignments.def"
    // The index sets, in both passes.
    const auto indexSets = [&] {
#define UR_INDEX(number, set, count) p.indexSet(number, member(&U::set), range(member(&U::count)));
#include "models/reactions/user/userreaction_assignments.def"
    };
    const auto statements = [&] {
#define UR_STMT(number, target, facet, kind, value) \
  p.assign(number, UR_FACET_##facet(target), UR_KIND_##kind(value));
#define UR_EACH(number, array, count, facet, kind, value) \
  p.loop(over(i, range(member(&U::count))),               \
         [&] { p.assign(number, UR_FACET_##facet(self<U>().at(&U::array, i)), UR_KIND_##kind(value)); });
#define UR_REACTION(number, array, facet, kind, value) \
  p.loop(over(i, member(&U::REACTIONS).set()),         \
         [&] { p.assign(number, UR_FACET_##facet(self<U>().at(&U::array, i)), UR_KIND_##kind(value)); });
#define UR_COEF(number, facet, kind, value)                             \
  p.loop({over(c, components()), over(i, member(&U::REACTIONS).set())}, \
         [&] { p.assign(number, UR_FACET_##facet(self<U>().at(&U::COEF, c, i)), UR_KIND_##kind(value)); });
#include "models/reactions/user/userreaction_assignments.def"
      // The phase flag, at the first row that holds.
      p.when(equals(member(&U::MODTYPE), "VORTA") && !isTrue(member(&U::DOFLASH)), [&] {
        std::optional<AssignmentProgram::Chain> chain;
#define UR_PHASE(number, value, ...)                                                            \
  {                                                                                             \
    const Condition test = oneOf(member(&U::VALIDPHASES), {__VA_ARGS__});                       \
    const auto body = [&] { p.assign(number, member(&U::IVALIDPHASES), val::integer(value)); }; \
    if (chain)                                                                                  \
      chain->elseIf(test, body);                                                                \
    else                                                                                        \
      chain.emplace(p.when(test, body));                                                        \
  }
#include "models/reactions/user/userreaction_assignments.def"
      });
      heatSpecifications(p, i);
    };
#undef UR_KIND_OPTION
#undef UR_KIND_RANGE
#undef UR_KIND_READ
#undef UR_KIND_SPEC
#undef UR_KIND_TEXT
#undef UR_KIND_INTEGER
#undef UR_KIND_REAL
#undef UR_FACET_LOWER
#undef UR_FACET_UPPER
#undef UR_FACET_SPEC
#undef UR_FACET_NONE
#undef OWN
#undef GLOBAL
    p.passes(indexSets, statements);
    return p;
  }();
  return program;
}

// The base's result is returned whatever its sign; the statements run regardless.
qz_long QZ_USERREACTION::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}
