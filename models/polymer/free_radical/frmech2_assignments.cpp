// The free-radical mechanism's statements, from their table: the flowsheet's attribute classes and
// scales, the polymer sets and the selected attributes split by class, four constants, and the
// starting values and scales of the rate constants and moments over the structure's sets.
#include <vector>

#include "declarations/assignments/program.h"
#include "models/polymer/free_radical/frmech2.h"

namespace {

using namespace decl;
using M = QZ_FRMECH2;
using FR = QZ_FRGLOBAL2;
using Sets = std::vector<QZ_STRINGSET FR::*>;

// The element of a property at the loops' current elements, one per dimension; a scalar has none.
template <class A>
auto element(A M::*property, const std::vector<TextIndex>& k) {
  if constexpr (requires(A & a) { a.Find("", "", ""); })
    return self<M>().at(property, k.at(0), k.at(1), k.at(2));
  else if constexpr (requires(A & a) { a.Find("", ""); })
    return self<M>().at(property, k.at(0), k.at(1));
  else if constexpr (requires(A & a) { a.Find(""); })
    return self<M>().at(property, k.at(0));
  else
    return member(property);
}

// Loops over the structure's sets, outermost first, on the first indices of pool (each set read when
// its loop starts); body receives the loops' indices. A scalar's statement has no loop. The rows'
// loops follow one another and never nest, so they share one pool of indices.
template <class F>
void each(AssignmentProgram& p, const std::vector<TextIndex>& pool, const Sets& sets, F body) {
  std::vector<TextIndex> keys;
  std::vector<LoopSpec> loops;
  for (QZ_STRINGSET FR::*set : sets) {
    keys.push_back(pool.at(keys.size()));
    loops.push_back(over(keys.back(), (member(&M::FR).structure()->*set).set()));
  }
  if (loops.empty())
    body(keys);
  else
    p.loop(loops, [&] { body(keys); });
}

}  // namespace

const AssignmentProgram& QZ_FRMECH2::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const std::vector<TextIndex> pool = {p.textIndex(), p.textIndex(), p.textIndex()};
    const SetSource selection = member(&M::POLYATTSEL).set();
#define SET(name) &FR::name
#define GLOBAL(name) member(&M::name).global()
#define OWN(name) member(&M::name)
#define FRM_FACET_NONE(ref) ref
#define FRM_FACET_UPPER(ref) ((ref)->*&QZ_REALVARIABLE::UPPER)
#define FRM_KIND_TEXT(x) val::text(x)
#define FRM_KIND_REAL(x) val::real(x)
#define FRM_KIND_INTEGER(x) val::integer(x)
#define FRM_KIND_STRINGS(x) val::set(strings(x))
#define FRM_KIND_OPTION(x) val::set(val::listOption(x))
#define FRM_UNPACK(...) __VA_ARGS__
#define FRM_STMT(number, target, facet, kind, value) \
  p.assign(number, FRM_FACET_##facet(target), FRM_KIND_##kind(value));
#define FRM_SELECTED(number, target, attributeClass) \
  p.assign(number, member(&M::target), val::set(intersect(selection, GLOBAL(attributeClass).set())));
// Only a selected attribute has its element: the others are not looked for.
#define FRM_SCALE(number, attribute, scale) \
  p.when(contains(selection, attribute),    \
         [&] { p.assign(number, self<M>().at(&M::POLSCALES, attribute), val::read(GLOBAL(scale))); });
#define FRM_EACH(number, array, sets, facet, kind, value)                                  \
  each(p, pool, Sets{FRM_UNPACK sets}, [&](const std::vector<TextIndex>& keys) {           \
    p.assign(number, FRM_FACET_##facet(element(&M::array, keys)), FRM_KIND_##kind(value)); \
  });
#define FRM_PAIR(number, array, sets, c)                                                      \
  each(p, pool, Sets{FRM_UNPACK sets}, [&](const std::vector<TextIndex>& keys) {              \
    p.assign(number, element(&M::array, keys), val::real(c));                                 \
  });                                                                                         \
  each(p, pool, Sets{FRM_UNPACK sets}, [&](const std::vector<TextIndex>& keys) {              \
    p.assign((number) + 1, element(&M::array, keys)->*&QZ_REALVARIABLE::SCALE, val::real(c)); \
  });
#define FRM_EXTERNAL_PAIR(number, reference, c)            \
  p.assign(number, external(&M::reference), val::real(c)); \
  p.assign((number) + 1, external(&M::reference)->*&QZ_REALVARIABLE::SCALE, val::real(c));
#include "models/polymer/free_radical/frmech2_assignments.def"
#undef FRM_EXTERNAL_PAIR
#undef FRM_PAIR
#undef FRM_EACH
#undef FRM_SCALE
#undef FRM_SELECTED
#undef FRM_STMT
#undef FRM_UNPACK
#undef FRM_KIND_OPTION
#undef FRM_KIND_STRINGS
#undef FRM_KIND_INTEGER
#undef FRM_KIND_REAL
#undef FRM_KIND_TEXT
#undef FRM_FACET_UPPER
#undef FRM_FACET_NONE
#undef OWN
#undef GLOBAL
#undef SET
    return p;
  }();
  return program;
}
