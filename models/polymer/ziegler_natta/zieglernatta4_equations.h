// The Ziegler-Natta kinetics' equations, declared block by block in the order they are stated
// (zieglernatta4_blocks.def); every equation takes its group from one table (zieglernatta4_groups.def).
#pragma once
#include <string>

#include "declarations/equations/equations.h"
#include "models/polymer/ziegler_natta/zieglernatta4.h"

namespace zieglernatta4_equations {

using M = QZ_ZIEGLERNATTA4;
using ZN = QZ_ZNGLOBAL;

// The group offset of equation n (1 to 104), 0 for a number outside the table.
constexpr int groupOf(int n) {
#define ZN4_GROUP(first, last, offset) \
  if (n >= (first) && n <= (last)) return offset;
#include "models/polymer/ziegler_natta/zieglernatta4_groups.def"
#undef ZN4_GROUP
  return 0;
}

// The loop indices the blocks share; blocks follow one another, and a block may take more of its
// own from the program. r is a reaction code, s a site; i any component.
struct Indices {
  explicit Indices(decl::Program& program)
      : r(program.textIndex()), s(program.intIndex()), i(program.textIndex()) {}
  decl::TextIndex r;
  decl::IntIndex s;
  decl::TextIndex i;
};

// The structure ZN names, found anew at every use.
inline decl::Ref<ZN> zn() { return decl::member(&M::ZN).structure(); }
// A set of the structure, read when its loop or test starts.
inline decl::SetSource znSet(QZ_STRINGSET ZN::*set) { return (zn()->*set).set(); }
// The model's own sites: the site loops run over these, not over the structure's.
inline decl::SetSource sites() { return decl::member(&M::SITES).set(); }

// An element of an own array: at(&M::CONC, i).
template <class A, class... Keys>
auto at(A M::*array, Keys... keys) {
  return decl::self<M>().at(array, keys...);
}

// Equation number n, "QZ_Eqn<n>", in its group.
inline void eq(decl::Program& p, int n, decl::Expr residual) {
  p.eq("QZ_Eqn" + std::to_string(n), groupOf(n), std::move(residual));
}

#define ZN4_BLOCK(function) void function(decl::Program& p, const Indices& x);
#include "models/polymer/ziegler_natta/zieglernatta4_blocks.def"
#undef ZN4_BLOCK

}  // namespace zieglernatta4_equations
