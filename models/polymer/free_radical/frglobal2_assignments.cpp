// The free-radical structure's statements, from their table: the index sets of the role arrays in
// both passes, and between them the roles, the reaction types in use, their per-code sets, the rate
// parameters of the codes in use and the gel-effect data.
#include <vector>

#include "declarations/assignments/program.h"
#include "models/polymer/free_radical/frglobal2.h"

namespace {

using namespace decl;
using S = QZ_FRGLOBAL2;
using Sets = std::vector<QZ_STRINGSET S::*>;

// The element of array at the loops' current elements, one per dimension.
template <class A>
Ref<typename A::element_type> element(A S::*array, const std::vector<TextIndex>& k) {
  if constexpr (requires(A & a) { a.Find("", "", ""); })
    return self<S>().at(array, k.at(0), k.at(1), k.at(2));
  else if constexpr (requires(A & a) { a.Find("", ""); })
    return self<S>().at(array, k.at(0), k.at(1));
  else
    return self<S>().at(array, k.at(0));
}

// Loops over the sets, outermost first, on the first indices of pool; body receives the loops'
// indices. The rows' loops follow one another and never nest, so they share one pool of indices.
template <class F>
void each(AssignmentProgram& p, const std::vector<TextIndex>& pool, const Sets& sets, F body) {
  std::vector<TextIndex> keys;
  std::vector<LoopSpec> loops;
  for (QZ_STRINGSET S::*set : sets) {
    keys.push_back(pool.at(keys.size()));
    loops.push_back(over(keys.back(), member(set).set()));
  }
  p.loop(loops, [&] { body(keys); });
}

// The value when the flag is not "No". Under "No" an element an earlier call gave a name is emptied,
// so that a type or kind switched off leaves the set the collector builds.
template <class Flag, class Held>
Value whenInUse(const Ref<Flag>& flag, const Ref<Held>& held, Value inUse) {
  const Slots slots = flag.slots() + held.slots() + inUse.slots();
  return Value(
      [flag, held, inUse](const Context& c) -> std::optional<VXValue> {
        const Flag* f = flag.find(c);
        if (!f) return std::nullopt;
        if (VXValue::CompareCI("No", f->String()) != 0) return inUse(c);
        const Held* h = held.find(c);
        if (h && h->String() && *h->String()) return VXValue::FromString("");
        return std::nullopt;
      },
      slots);
}

}  // namespace

const decl::AssignmentProgram& QZ_FRGLOBAL2::AssignmentStatements() {
  static const decl::AssignmentProgram program = [] {
    AssignmentProgram p;
    const SetSource noName = strings("\"");
    // Loop indices shared by the rows, whose loops follow one another.
    const std::vector<TextIndex> pool = {p.textIndex(), p.textIndex(), p.textIndex()};
    const IntIndex i = p.intIndex(), j = p.intIndex(), n = p.intIndex();
    const TextIndex k = p.textIndex();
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
#define FR_KIND_KEY(x) val::text(keys.back())
#define FR_KIND_CODE(x) val::read(self<S>().at(&S::RXNCODE, keys.back()))
#define FR_KIND_RANGE(name) val::set(range(member(&S::name)))
#define FR_KIND_BUILT(routine) val::set(without(built(&S::routine), noName))
#define FR_UNPACK(...) __VA_ARGS__
    // The index sets, numbered 1 to 8, in both passes.
    const auto indexSets = [&] {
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
#define FR_INDEX(...)
#define FR_ROLE(number, count, value, names, nameSet, collector)                                  \
  p.assign(number, member(&S::count), val::integer(value));                                       \
  p.loop(over(i, range(member(&S::count))), [&] {                                                 \
    p.assign((number) + 1, FR_FACET_VALID(self<S>().at(&S::names, i)), val::set(components()));   \
  });                                                                                             \
  p.assign((number) + 2, member(&S::nameSet), FR_KIND_BUILT(collector));
#define FR_STMT(number, target, facet, kind, value) \
  p.assign(number, FR_FACET_##facet(member(&S::target)), FR_KIND_##kind(value));
#define FR_EACH(number, target, sets, facet, kind, value)                                 \
  each(p, pool, Sets{FR_UNPACK sets}, [&](const std::vector<TextIndex>& keys) {                 \
    p.assign(number, FR_FACET_##facet(element(&S::target, keys)), FR_KIND_##kind(value)); \
  });
#define FR_OVER(number, target, loopSet) \
  each(p, pool, Sets{loopSet},                 \
       [&](const std::vector<TextIndex>& keys) { p.assign(number, member(&S::target), FR_KIND_KEY(_)); });
#define FR_CODE(number, type, code) p.assign(number, self<S>().at(&S::RXNCODE, type), val::text(code));
#define FR_IN_USE(number, target, flags, loopSet, kind)                                               \
  each(p, pool, Sets{loopSet}, [&](const std::vector<TextIndex>& keys) {                                    \
    const auto held = self<S>().at(&S::target, keys.back());                                          \
    p.assign(number, held, whenInUse(self<S>().at(&S::flags, keys.back()), held, FR_KIND_##kind(_))); \
  });
#define FR_CODE_SET(number, target, code) \
  p.assign(number, member(&S::target), val::set(intersect(strings(code "\""), member(&S::RXNSET).set())));
#define FR_FAMILY(number, code, sets)                                 \
  FR_EACH(number, K0_##code, sets, NONE, INTEGER, 0)                  \
  FR_EACH((number) + 1, K0_##code, sets, SPEC, SPEC, QZ_SPEC_INITIAL) \
  FR_EACH((number) + 2, AE_##code, sets, NONE, INTEGER, 0)            \
  FR_EACH((number) + 3, AE_##code, sets, SPEC, SPEC, QZ_SPEC_INITIAL) \
  FR_EACH((number) + 4, AV_##code, sets, SPEC, SPEC, QZ_SPEC_INITIAL) \
  FR_EACH((number) + 5, TR_##code, sets, SPEC, SPEC, QZ_SPEC_INITIAL)
#define FR_NUMBERED(number, target, count, facet, kind, value)                                               \
  p.loop(over(j, range(member(&S::count))),                                                                  \
         [&] { p.assign(number, FR_FACET_##facet(self<S>().at(&S::target, j)), FR_KIND_##kind(value)); });
#define FR_GEL_NUMBERED(number, target, facet, kind, value)                                      \
  p.loop({over(n, member(&S::GELIDSET).set()), over(k, member(&S::GELPARAMSET).set())}, [&] {    \
    p.assign(number, FR_FACET_##facet(self<S>().at(&S::target, n, k)), FR_KIND_##kind(value));   \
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
    p.passes(indexSets, statements);
    return p;
  }();
  return program;
}

// The base's result is returned whatever its sign; the statements run regardless.
qz_long QZ_FRGLOBAL2::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}
