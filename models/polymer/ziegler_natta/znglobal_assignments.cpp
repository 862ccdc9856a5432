// The Ziegler-Natta structure's statements, from their tables: the index sets of the role arrays in
// both passes, and between them the roles, the segments and sites, the reaction types in use with
// their per-code sets, and the rate parameters of every code in use.
#include "declarations/assignments/program.h"
#include "models/polymer/structure_statements.h"
#include "models/polymer/ziegler_natta/znglobal.h"
#include "types/option_integer_value.h"

namespace {

using namespace decl;
using S = QZ_ZNGLOBAL;

}  // namespace

const decl::AssignmentProgram& QZ_ZNGLOBAL::AssignmentStatements() {
  static const decl::AssignmentProgram program = [] {
    AssignmentProgram p;
    const SetSource noName = strings("\"");
    // Loop indices shared by the rows, whose loops follow one another.
    const polymer::LoopPool pool{{p.textIndex(), p.textIndex(), p.textIndex()}, p.intIndex()};
    const IntIndex i = p.intIndex();
#define ZN_FACET_NONE(ref) ref
#define ZN_FACET_SPEC(ref) ((ref)->*&QZ_Variable::SPEC)
#define ZN_FACET_VALID(ref) ((ref)->*&QZ_STRINGPARAMETER::VALID)
#define ZN_KIND_INTEGER(x) val::integer(x)
#define ZN_KIND_TEXT(x) val::text(x)
#define ZN_KIND_SPEC(x) val::spec(x)
#define ZN_KIND_STRINGS(x) val::set(strings(x))
#define ZN_KIND_EMPTY(x) val::set(strings(nullptr))
#define ZN_KIND_SET(name) val::set(member(&S::name).set())
#define ZN_KIND_OPTION(x) val::set(val::listOption(x))
#define ZN_KIND_SITES_OPTION(x) val::integerOf(val::listOption(x), &OptionIntegerValue)
#define ZN_KIND_NAME_SET(name) val::set(removing(singleton(member(&S::name)), ""))
#define ZN_KIND_CODE(k) val::read(self<S>().at(&S::RXNCODE, k))
#define ZN_KIND_RANGE(name) val::set(range(member(&S::name)))
#define ZN_KIND_BUILT(routine) val::set(without(built(&S::routine), noName))
#define ZN_UNPACK(...) __VA_ARGS__
#define ZN_MEMBERS(...) ZN_MEMBERS_N(__VA_ARGS__, ZN_M4, ZN_M3, ZN_M2, ZN_M1)(__VA_ARGS__)
#define ZN_MEMBERS_N(a, b, c, d, name, ...) name
#define ZN_M1(a) &S::a
#define ZN_M2(a, b) &S::a, &S::b
#define ZN_M3(a, b, c) &S::a, &S::b, &S::c
#define ZN_M4(a, b, c, d) &S::a, &S::b, &S::c, &S::d
    // One statement over every element of an array, as the row's facet and value say.
#define ZN_ELEMENTS(number, array, sets, facet, kind, value)                                \
  polymer::overElements(                                                                    \
      p, pool, &S::array,                                                                   \
      [&](const auto& e) { p.assign(number, ZN_FACET_##facet(e), ZN_KIND_##kind(value)); }, \
      ZN_MEMBERS sets);
    // The index sets, numbered 1 to 10, in both passes.
    const auto indexSets = [&] {
#define ZN_INDEX(number, target, count) p.indexSet(number, member(&S::target), range(member(&S::count)));
#define ZN_ROLE(...)
#define ZN_STMT(...)
#define ZN_EACH(...)
#define ZN_CODES(...)
#define ZN_IN_USE(...)
#define ZN_CODE_SETS(...)
#include "models/polymer/ziegler_natta/znglobal_assignments.def"
#undef ZN_INDEX
#undef ZN_ROLE
#undef ZN_STMT
#undef ZN_EACH
#undef ZN_CODES
#undef ZN_IN_USE
#undef ZN_CODE_SETS
    };
    // The statements between the passes.
    const auto statements = [&] {
#define ZN_INDEX(...)
#define ZN_ROLE(number, count, value, names, roleSet, collector) \
  polymer::role(p, i, number, &S::count, value, &S::names, &S::roleSet, &S::collector);
#define ZN_STMT(number, target, facet, kind, value) \
  p.assign(number, ZN_FACET_##facet(member(&S::target)), ZN_KIND_##kind(value));
#define ZN_EACH(number, target, loopSet, facet, kind, value) \
  ZN_ELEMENTS(number, target, (loopSet), facet, kind, value)
#define ZN_IN_USE(number, target, flags, loopSet, kind)                          \
  polymer::inUse(p, pool.text.at(0), number, &S::target, &S::flags, &S::loopSet, \
                 [](TextIndex k) { return ZN_KIND_##kind(k); });
#define ZN_CODES(number) codes(number);
#define ZN_CODE_SETS(number) codeSets(number);
      // RXNCODE of every type, in code order.
      const auto codes = [&](int first) {
#define ZN_CODE(k, code, type, codeSet, ...) \
  p.assign(first + (k)-1, self<S>().at(&S::RXNCODE, type), val::text(#code));
#include "models/polymer/ziegler_natta/znglobal_codes.def"
#undef ZN_CODE
      };
      // Each per-code set: its code if RXNSET holds it, else empty.
      const auto codeSets = [&](int first) {
#define ZN_CODE(k, code, type, codeSet, ...)   \
  p.assign(first + (k)-1, member(&S::codeSet), \
           val::set(intersect(strings(#code "\""), member(&S::RXNSET).set())));
#include "models/polymer/ziegler_natta/znglobal_codes.def"
#undef ZN_CODE
      };
#include "models/polymer/ziegler_natta/znglobal_assignments.def"
      // The rate parameters of each code, each statement its own loops over the code's index sets.
#define ZN_IF_YES(...) __VA_ARGS__
#define ZN_IF_NO(...)
#define ZN_COUNT_YES 1
#define ZN_COUNT_NO 0
#define ZN_RATE(number, kind, code, codeSet, sets, facet, valueKind, value) \
  ZN_ELEMENTS(number, kind##_##code, (codeSet, ZN_UNPACK sets), facet, valueKind, value)
      // clang-format off
#define ZN_CODE(k, code, type, codeSet, first, ord, tdbf, hidden, rate, group, factors, sets)        \
  ZN_RATE(first, K0, code, codeSet, sets, NONE, INTEGER, 0)                                          \
  ZN_RATE((first) + 1, K0, code, codeSet, sets, SPEC, SPEC, QZ_SPEC_FIXED)                         \
  ZN_RATE((first) + 2, AE, code, codeSet, sets, NONE, INTEGER, 0)                                    \
  ZN_RATE((first) + 3, AE, code, codeSet, sets, SPEC, SPEC, QZ_SPEC_FIXED)                         \
  ZN_IF_##ord(ZN_RATE((first) + 4, ORD, code, codeSet, sets, SPEC, SPEC, QZ_SPEC_FIXED))           \
  ZN_RATE((first) + 4 + ZN_COUNT_##ord, TR, code, codeSet, sets, SPEC, SPEC, QZ_SPEC_FIXED)        \
  ZN_IF_##tdbf(ZN_RATE((first) + 6, TDBF, code, codeSet, sets, NONE, INTEGER, 0)                     \
               ZN_RATE((first) + 7, TDBF, code, codeSet, sets, SPEC, SPEC, QZ_SPEC_FIXED))
      // clang-format on
#include "models/polymer/ziegler_natta/znglobal_codes.def"
#undef ZN_CODE
#undef ZN_RATE
#undef ZN_COUNT_NO
#undef ZN_COUNT_YES
#undef ZN_IF_NO
#undef ZN_IF_YES
#undef ZN_INDEX
#undef ZN_ROLE
#undef ZN_STMT
#undef ZN_EACH
#undef ZN_CODES
#undef ZN_IN_USE
#undef ZN_CODE_SETS
    };
#undef ZN_ELEMENTS
#undef ZN_M4
#undef ZN_M3
#undef ZN_M2
#undef ZN_M1
#undef ZN_MEMBERS_N
#undef ZN_MEMBERS
#undef ZN_UNPACK
#undef ZN_KIND_BUILT
#undef ZN_KIND_RANGE
#undef ZN_KIND_CODE
#undef ZN_KIND_NAME_SET
#undef ZN_KIND_SITES_OPTION
#undef ZN_KIND_OPTION
#undef ZN_KIND_SET
#undef ZN_KIND_EMPTY
#undef ZN_KIND_STRINGS
#undef ZN_KIND_SPEC
#undef ZN_KIND_TEXT
#undef ZN_KIND_INTEGER
#undef ZN_FACET_VALID
#undef ZN_FACET_SPEC
#undef ZN_FACET_NONE
    p.passes(indexSets, statements);
    return p;
  }();
  return program;
}

// The base's result is returned whatever its sign; the statements run regardless.
qz_long QZ_ZNGLOBAL::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}
