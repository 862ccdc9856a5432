// The fire model's equations: the fire geometry block (group offset 37), then the heat-load block
// (group offset 38), declared in that order into the type's one program.
#pragma once
#include "declarations/equations/equations.h"
#include "models/fire/firecalcs.h"

namespace fire_equations {

using M = QZ_FIRECALCS;

// A property of the fire model as a term: m(&M::AFIRE).
template <class F>
decl::Ref<F> m(F M::*property) {
  return decl::member(property);
}
// A flowsheet global through the model's reference to it: global(&M::EPS).
template <class G>
auto global(G M::*reference) {
  return decl::member(reference).global();
}
// An option of the fire model compared with a literal without regard to case.
template <class F>
decl::Condition is(F M::*option, const char* literal) {
  return decl::equals(m(option), literal);
}

void declareGeometry(decl::Program& p);
void declareHeatLoad(decl::Program& p);

}  // namespace fire_equations
