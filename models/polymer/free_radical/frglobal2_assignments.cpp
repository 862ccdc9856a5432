// The free-radical structure's statements, from their table: the index sets of the role arrays in
// both passes, and between them the roles, the reaction types in use, their per-code sets, the rate
// parameters of the codes in use and the gel-effect data.
#include "declarations/assignments/program.h"
#include "models/polymer/free_radical/frglobal2.h"
#include "models/polymer/structure_statements.h"

namespace {

using namespace decl;
using S = QZ_FRGLOBAL2;

}  // namespace

// Builds the program on the first call and hands the same object to every caller afterwards. The
// rows name members through pointers to members and hold no object, so one program serves every
// structure; the instance comes in only when ExecuteAssignments passes *this.
const decl::AssignmentProgram& QZ_FRGLOBAL2::AssignmentStatements() {
  static const decl::AssignmentProgram program = [] {
    AssignmentProgram p;
    // Subtracted from each set that FR_KIND_BUILT takes from a collector routine, so the entry for
    // a missing name does not become a member.
    const SetSource noName = strings("\"");
    // Loop indices shared by the rows, whose loops follow one another.
    const polymer::LoopPool pool{{p.textIndex(), p.textIndex(), p.textIndex()}, p.intIndex()};
    const IntIndex i = p.intIndex(), j = p.intIndex(), n = p.intIndex();
    const TextIndex k = p.textIndex();
// Here the table's SET(X) gives a pointer to member, not a set: overElements takes it as it is,
// and FR_OVER turns it into a set source with member(loopSet).set().
#define SET(name) &S::name
#define FR_FACET_NONE(ref) ref
#define FR_FACET_SPEC(ref) ((ref)->*&QZ_Variable::SPEC)
#define FR_FACET_VALID(ref) ((ref)->*&QZ_STRINGPARAMETER::VALID)
#define FR_KIND_INTEGER(x) val::integer(x)
#define FR_KIND_REAL(x) val::real(x)
#define FR_KIND_TEXT(x) val::text(x)
#define FR_KIND_SPEC(x) val::spec(x)
#define FR_KIND_STRINGS(x) val::set(strings(x))
#define FR_KIND_EMPTY(x) val::set(strings(nullptr))
#define FR_KIND_SET(name) val::set(member(&S::name).set())
#define FR_KIND_OPTION(x) val::set(val::listOption(x))
#define FR_KIND_KEY(k) val::text(k)
#define FR_KIND_CODE(k) val::read(self<S>().at(&S::RXNCODE, k))
#define FR_KIND_RANGE(name) val::set(range(member(&S::name)))
#define FR_KIND_BUILT(routine) val::set(without(built(&S::routine), noName))
// Strips the parentheses from a row's set list. A row writes (SET(A), SET(B)) so that the comma
// does not split the macro argument, and "FR_UNPACK sets" then yields two separate arguments.
#define FR_UNPACK(...) __VA_ARGS__
    // The index sets, numbered 1 to 8, in both passes.
    const auto indexSets = [&] {
// The table is read twice, and this reading keeps only its FR_INDEX rows; the other row macros
// expand to nothing. A new kind of row therefore needs a definition in both lambdas, and an #undef
// after each reading.
#define FR_INDEX(number, target, count) p.indexSet(number, member(&S::target), range(member(&S::count)));
#define FR_ROLE(...)
#define FR_STMT(...)
#define FR_EACH(...)
#define FR_OVER(...)
#define FR_CODE(...)
#define FR_IN_USE(...)
#define FR_CODE_SET(...)
#define FR_FAMILY(...)
#define FR_NUMBERED(...)
#define FR_GEL_NUMBERED(...)
#include "models/polymer/free_radical/frglobal2_assignments.def"
#undef FR_INDEX
#undef FR_ROLE
#undef FR_STMT
#undef FR_EACH
#undef FR_OVER
#undef FR_CODE
#undef FR_IN_USE
#undef FR_CODE_SET
#undef FR_FAMILY
#undef FR_NUMBERED
#undef FR_GEL_NUMBERED
    };
    // The statements between the passes.
    const auto statements = [&] {
// The second reading drops the index sets, which the first lambda has declared, and expands the
// remaining rows in table order.
#define FR_INDEX(...)
#define FR_ROLE(number, count, value, names, roleSet, collector) \
  polymer::role(p, i, number, &S::count, value, &S::names, &S::roleSet, &S::collector);
#define FR_STMT(number, target, facet, kind, value) \
  p.assign(number, FR_FACET_##facet(member(&S::target)), FR_KIND_##kind(value));
#define FR_EACH(number, target, sets, facet, kind, value) \
  polymer::overElements(                                  \
      p, pool, &S::target,                                \
      [&](const auto& e) { p.assign(number, FR_FACET_##facet(e), FR_KIND_##kind(value)); }, FR_UNPACK sets);
#define FR_OVER(number, target, loopSet)               \
  p.loop(over(pool.text.at(0), member(loopSet).set()), \
         [&] { p.assign(number, member(&S::target), FR_KIND_KEY(pool.text.at(0))); });
#define FR_CODE(number, type, code) p.assign(number, self<S>().at(&S::RXNCODE, type), val::text(code));
// The lambda's own k hides the outer index, so FR_KIND_KEY(k) stores the loop's key itself and
// FR_KIND_CODE(k) reads RXNCODE at that key.
#define FR_IN_USE(number, target, flags, loopSet, kind)                      \
  polymer::inUse(p, pool.text.at(0), number, &S::target, &S::flags, loopSet, \
                 [](TextIndex k) { return FR_KIND_##kind(k); });
// The code must be a string literal, because the closing quote is joined to it at compile time. A
// code absent from RXNSET leaves the target empty, so loops over that set do nothing.
#define FR_CODE_SET(number, target, code) \
  p.assign(number, member(&S::target), val::set(intersect(strings(code "\""), member(&S::RXNSET).set())));
// One row takes six consecutive numbers: a row numbered 10 sets K0 to zero at 10 and its SPEC at
// 11, AE likewise at 12 and 13, then the SPEC of AV at 14 and of TR at 15. AV and TR receive no
// value here.
#define FR_FAMILY(number, code, sets)                                 \
  FR_EACH(number, K0_##code, sets, NONE, INTEGER, 0)                  \
  FR_EACH((number) + 1, K0_##code, sets, SPEC, SPEC, QZ_SPEC_FIXED) \
  FR_EACH((number) + 2, AE_##code, sets, NONE, INTEGER, 0)            \
  FR_EACH((number) + 3, AE_##code, sets, SPEC, SPEC, QZ_SPEC_FIXED) \
  FR_EACH((number) + 4, AV_##code, sets, SPEC, SPEC, QZ_SPEC_FIXED) \
  FR_EACH((number) + 5, TR_##code, sets, SPEC, SPEC, QZ_SPEC_FIXED)
#define FR_NUMBERED(number, target, count, facet, kind, value) \
  p.loop(over(j, range(member(&S::count))),                    \
         [&] { p.assign(number, FR_FACET_##facet(self<S>().at(&S::target, j)), FR_KIND_##kind(value)); });
#define FR_GEL_NUMBERED(number, target, facet, kind, value)                                    \
  p.loop({over(n, member(&S::GELIDSET).set()), over(k, member(&S::GELPARAMSET).set())}, [&] {  \
    p.assign(number, FR_FACET_##facet(self<S>().at(&S::target, n, k)), FR_KIND_##kind(value)); \
  });
#include "models/polymer/free_radical/frglobal2_assignments.def"
#undef FR_INDEX
#undef FR_ROLE
#undef FR_STMT
#undef FR_EACH
#undef FR_OVER
#undef FR_CODE
#undef FR_IN_USE
#undef FR_CODE_SET
#undef FR_FAMILY
#undef FR_NUMBERED
#undef FR_GEL_NUMBERED
    };
#undef FR_UNPACK
#undef FR_KIND_BUILT
#undef FR_KIND_RANGE
#undef FR_KIND_CODE
#undef FR_KIND_KEY
#undef FR_KIND_OPTION
#undef FR_KIND_SET
#undef FR_KIND_EMPTY
#undef FR_KIND_STRINGS
#undef FR_KIND_SPEC
#undef FR_KIND_TEXT
#undef FR_KIND_REAL
#undef FR_KIND_INTEGER
#undef FR_FACET_VALID
#undef FR_FACET_SPEC
#undef FR_FACET_NONE
#undef SET
    // Both lambdas capture p, the pool and the indices by reference, so they are usable only while
    // this initialiser runs; the program must not keep them.
    p.passes(indexSets, statements);
    return p;
  }();
  return program;
}

// The base's result is returned whatever its sign; the statements run regardless.
qz_long QZ_FRGLOBAL2::ExecuteAssignments(int a, int b) {
  // The base runs first, so where both assign the same member the structure's statement has the
  // last word. Only the base sees the lowered first argument: with a = 3 it gets 2, while the
  // structure's own statements run with 3.
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}
