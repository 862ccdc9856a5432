// Assignments the port levels share, declared on the levels' statement programs.
#pragma once
#include "declarations/assignments/program.h"

namespace vorta3 {

// Declares statement number: 1/n to the element of every one of the n components of the port. An
// empty set assigns nothing, so nothing is divided by 0; a missing element is skipped.
template <class M, class A>
void evenFractions(decl::AssignmentProgram& p, int number, A M::*fractions) {
  const decl::TextIndex c = p.textIndex();
  const decl::Number one([](const decl::Context&) { return 1.0; });
  p.loop(decl::over(c, decl::components()), [&] {
    p.assign(number, decl::self<M>().at(fractions, c),
             decl::val::number(one / decl::sizeOf(decl::components())));
  });
}

// Declares statement number: a bound (the LOWER or UPPER facet of a variable) from a real global's
// current value; nothing when the reference leads to none.
template <class B, class G>
void boundFromGlobal(decl::AssignmentProgram& p, int number, const decl::Ref<B>& bound,
                     const decl::Ref<G>& global) {
  p.assign(number, bound, decl::val::read(global.global()));
}

// The level's assignments after its base's, which run one level down (a - 1); the result is the
// base's.
template <class Port>
qz_long portAssignments(Port& port, qz_long base, const decl::AssignmentProgram& program, int a, int b) {
  decl::runAssignments(program, port, a, b);
  return base;
}

}  // namespace vorta3
