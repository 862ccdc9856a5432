// The assignments the vapour and the liquid submodel share: the flowsheet's property mode and limits,
// the mode, bounds and starting composition taken from them, and the polymer switch. The two differ
// only in the array that holds the composition (Y or X).
#pragma once
#include "declarations/assignments/program.h"
#include "models/properties/assignment_terms.h"

namespace vorta3 {

template <class M, class Composition>
decl::AssignmentProgram singlePhaseAssignments(Composition M::*composition) {
  using namespace decl;
  using namespace props;
  AssignmentProgram p;
  const TextIndex c = p.textIndex();
  const Number one([](const Context&) { return 1.0; });

  p.assign(1, global(&M::GLOBALPROPMODE), val::text("Rigorous"));
  p.assign(2, global(&M::P_MAX), val::real(500.0));
  p.assign(3, global(&M::P_MIN), val::real(1e-05));
  p.assign(4, global(&M::T_MAX), val::real(9726.85));
  p.assign(5, global(&M::T_MIN), val::real(-253.15));
  // The copies read the globals as the statements above left them (or as the user set them).
  p.assign(6, member(&M::PROPMODE), val::read(global(&M::GLOBALPROPMODE)));
  p.assign(7, lower(&M::T), val::read(global(&M::T_MIN)));
  p.assign(8, upper(&M::T), val::read(global(&M::T_MAX)));
  p.assign(9, lower(&M::P), val::read(global(&M::P_MIN)));
  p.assign(10, upper(&M::P), val::read(global(&M::P_MAX)));
  // Equal fractions; an empty component list makes no statement, so nothing divides by zero.
  p.loop(over(c, components()),
         [&] { p.assign(11, self<M>().at(composition, c), val::number(one / sizeOf(components()))); });
  p.assign(12, member(&M::POLYMERPROP), val::text("No"));
  p.assign(13, member(&M::SEGMENTS), val::set(val::listOption("SEGMENTS")));
  // A container's "yes" that prevails over statement 12 makes the polymer routines rigorous.
  p.when(equals(member(&M::POLYMERPROP), "Yes"),
         [&] { p.assign(14, member(&M::PROPMODE), val::text("Rigorous")); });
  return p;
}

}  // namespace vorta3
