// The Ziegler-Natta kinetics' statements, from their table: the flowsheet's attribute classes, scales
// and limits, the index sets in both passes, and between them the sites, the options and the sets
// derived from them, the scales of the selected attributes, the temperature bounds and the starting
// values and scales over the structure's monomers and catalysts and the sites.
#include "declarations/assignments/program.h"
#include "models/polymer/ziegler_natta/zieglernatta4.h"
#include "types/option_integer_value.h"

namespace {

using namespace decl;
using M = QZ_ZIEGLERNATTA4;
using ZN = QZ_ZNGLOBAL;

// The element of a property at the loops' current elements; a scalar has none.
template <class A, class... K>
auto element(A M::*property, K... k) {
  if constexpr (sizeof...(K) == 0)
    return member(property);
  else
    return self<M>().at(property, k...);
}

}  // namespace

const AssignmentProgram& QZ_ZIEGLERNATTA4::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    // The rows' loops follow one another and never nest, so they share their indices.
    const TextIndex k = p.textIndex();
    const IntIndex s = p.intIndex();
    // A set of the structure ZN names, read (and ZN dereferenced) when its statement runs.
    const auto zn = [](QZ_STRINGSET ZN::*set) { return (member(&M::ZN).structure()->*set).set(); };
    const SetSource sites = member(&M::SITES).set();
    // The rows' loops, outermost first; body receives their indices.
    const auto MON_SITES = [&](auto body) {
      p.loop({over(k, zn(&ZN::MONSET)), over(s, sites)}, [&] { body(k, s); });
    };
    const auto CAT = [&](auto body) { p.loop(over(k, zn(&ZN::CATSET)), [&] { body(k); }); };
    const auto CAT_SITES = [&](auto body) {
      p.loop({over(k, zn(&ZN::CATSET)), over(s, sites)}, [&] { body(k, s); });
    };
    const auto SITES = [&](auto body) { p.loop(over(s, sites), [&] { body(s); }); };
    const auto NONE = [&](auto body) { body(); };
#define GLOBAL(name) member(&M::name).global()
#define OWN(name) member(&M::name)
#define ZN_SET(name) zn(&ZN::name)
#define ZN4_FACET_NONE(ref) ref
#define ZN4_FACET_SPEC(ref) ((ref)->*&QZ_Variable::SPEC)
#define ZN4_FACET_UPPER(ref) ((ref)->*&QZ_REALVARIABLE::UPPER)
#define ZN4_FACET_LOWER(ref) ((ref)->*&QZ_REALVARIABLE::LOWER)
#define ZN4_KIND_TEXT(x) val::text(x)
#define ZN4_KIND_REAL(x) val::real(x)
#define ZN4_KIND_INTEGER(x) val::integer(x)
#define ZN4_KIND_SPEC(x) val::spec(x)
#define ZN4_KIND_STRINGS(x) val::set(strings(x))
#define ZN4_KIND_OPTION(x) val::set(val::listOption(x))
#define ZN4_KIND_SITES_OPTION(x) val::integerOf(val::listOption(x), &OptionIntegerValue)
#define ZN4_KIND_RANGE(name) val::set(range(member(&M::name)))
#define ZN4_KIND_SET(x) val::set(x)
#define ZN4_KIND_READ(name) val::read(GLOBAL(name))
#define ZN4_KIND_ABOVE_ZERO_C(name) val::sum(val::real(273.15), val::read(GLOBAL(name)))
    // The globals' values, before the index sets' first pass.
#define ZN4_GLOBAL(number, global, facet, kind, value) \
  p.assign(number, ZN4_FACET_##facet(GLOBAL(global)), ZN4_KIND_##kind(value));
#define ZN4_INDEX(...)
#define ZN4_CODE_SETS(...)
#define ZN4_STMT(...)
#define ZN4_SCALE(...)
#define ZN4_EACH(...)
#define ZN4_PAIR(...)
#include "models/polymer/ziegler_natta/zieglernatta4_assignments.def"
#undef ZN4_GLOBAL
#undef ZN4_INDEX
#undef ZN4_CODE_SETS
    // The index sets, in both passes: the selection's union, then one set per reaction code.
    const auto indexSets = [&] {
      const auto codeSets = [&](int first) {
#define ZN_CODE(k, code, ...) p.indexSet(first + (k)-1, member(&M::QZ_K_##code##_SET1), strings(#code "\""));
#include "models/polymer/ziegler_natta/znglobal_codes.def"
#undef ZN_CODE
      };
#define ZN4_GLOBAL(...)
#define ZN4_INDEX(number, target, content) p.indexSet(number, member(&M::target), content);
#define ZN4_CODE_SETS(first) codeSets(first);
#include "models/polymer/ziegler_natta/zieglernatta4_assignments.def"
#undef ZN4_GLOBAL
#undef ZN4_INDEX
#undef ZN4_CODE_SETS
    };
    // The statements between the passes. Only a selected attribute has its scale's element: the
    // others are not looked for.
    const auto statements = [&] {
      const SetSource selected = unite(OWN(POLYATTSEL).set(), OWN(CATATTSEL).set());
#define ZN4_GLOBAL(...)
#define ZN4_INDEX(...)
#define ZN4_CODE_SETS(...)
#undef ZN4_STMT
#undef ZN4_SCALE
#undef ZN4_EACH
#undef ZN4_PAIR
#define ZN4_STMT(number, target, facet, kind, value) \
  p.assign(number, ZN4_FACET_##facet(target), ZN4_KIND_##kind(value));
#define ZN4_SCALE(number, attribute, global) \
  p.when(contains(selected, attribute),      \
         [&] { p.assign(number, self<M>().at(&M::POLSCALES, attribute), val::read(GLOBAL(global))); });
#define ZN4_EACH(number, array, loops, facet, kind, value)                                 \
  loops([&](auto... e) {                                                                   \
    p.assign(number, ZN4_FACET_##facet(element(&M::array, e...)), ZN4_KIND_##kind(value)); \
  });
#define ZN4_PAIR(number, array, loops, c)                                                     \
  ZN4_EACH(number, array, loops, NONE, REAL, c)                                               \
  loops([&](auto... e) {                                                                      \
    p.assign((number) + 1, element(&M::array, e...)->*&QZ_REALVARIABLE::SCALE, val::real(c)); \
  });
#include "models/polymer/ziegler_natta/zieglernatta4_assignments.def"
#undef ZN4_PAIR
#undef ZN4_EACH
#undef ZN4_SCALE
#undef ZN4_STMT
#undef ZN4_CODE_SETS
#undef ZN4_INDEX
#undef ZN4_GLOBAL
    };
    p.passes(indexSets, statements);
#undef ZN4_KIND_ABOVE_ZERO_C
#undef ZN4_KIND_READ
#undef ZN4_KIND_SET
#undef ZN4_KIND_RANGE
#undef ZN4_KIND_SITES_OPTION
#undef ZN4_KIND_OPTION
#undef ZN4_KIND_STRINGS
#undef ZN4_KIND_SPEC
#undef ZN4_KIND_INTEGER
#undef ZN4_KIND_REAL
#undef ZN4_KIND_TEXT
#undef ZN4_FACET_LOWER
#undef ZN4_FACET_UPPER
#undef ZN4_FACET_SPEC
#undef ZN4_FACET_NONE
#undef ZN_SET
#undef OWN
#undef GLOBAL
    return p;
  }();
  return program;
}

// The base's result is returned whatever its sign; the statements run regardless.
qz_long QZ_ZIEGLERNATTA4::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}
