// The liquid-free-water submodel's assignments: the flowsheet's defaults (flash basis, property mode,
// limits, water), the options and bounds taken from them, equal starting fractions in both phases and
// overall, the free water's molar weight, the water efficiency and the polymer switch.
#include "declarations/assignments/program.h"
#include "models/properties/assignment_terms.h"
#include "models/properties/single_phase/props_lwe.h"

using namespace decl;
using namespace vorta3::props;
using M = QZ_PROPS_LWE;

const AssignmentProgram& QZ_PROPS_LWE::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex c = p.textIndex();
    const Number one([](const Context&) { return 1.0; });

    p.assign(1, global(&M::GLOBALFLASHBASIS), val::text("Equation"));
    p.assign(2, global(&M::GLOBALFLASHSMOOTHTOL), val::real(1e-06));
    p.assign(3, global(&M::GLOBALPROPMODE), val::text("Rigorous"));
    p.assign(4, global(&M::MWW), val::real(18.01528));
    p.assign(5, global(&M::P_MAX), val::real(500.0));
    p.assign(6, global(&M::P_MIN), val::real(1e-05));
    p.assign(7, global(&M::T_MAX), val::real(9726.85));
    p.assign(8, global(&M::T_MIN), val::real(-253.15));
    p.assign(9, global(&M::WATERID), val::text("Water"));
    // The copies read the globals as the statements above left them (or as the user set them).
    p.assign(10, member(&M::PROPMODE), val::read(global(&M::GLOBALPROPMODE)));
    p.assign(11, member(&M::FLASHBASIS), val::read(global(&M::GLOBALFLASHBASIS)));
    p.assign(12, member(&M::FLASHSMOOTHTOL), val::read(global(&M::GLOBALFLASHSMOOTHTOL)));
    p.assign(13, lower(&M::T), val::read(global(&M::T_MIN)));
    p.assign(14, upper(&M::T), val::read(global(&M::T_MAX)));
    p.assign(15, lower(&M::P), val::read(global(&M::P_MIN)));
    p.assign(16, upper(&M::P), val::read(global(&M::P_MAX)));
    // Equal fractions; an empty component list makes no statement, so nothing divides by zero.
    const Value equalShare = val::number(one / sizeOf(components()));
    p.loop(over(c, components()), [&] { p.assign(17, self<M>().at(&M::X1, c), equalShare); });
    p.loop(over(c, components()), [&] { p.assign(18, self<M>().at(&M::X2, c), equalShare); });
    p.loop(over(c, components()), [&] { p.assign(19, self<M>().at(&M::Z, c), equalShare); });
    p.assign(20, member(&M::MWL2), val::read(global(&M::MWW)));
    p.assign(21, member(&M::EFF)->*&QZ_Variable::SPEC, val::spec(QZ_SPEC_FIXED));
    p.assign(22, member(&M::EFF), val::real(1.0));
    p.assign(23, member(&M::POLYMERPROP), val::text("No"));
    // A container's "yes" that prevails over statement 23 makes the polymer routines rigorous.
    p.when(equals(member(&M::POLYMERPROP), "Yes"),
           [&] { p.assign(24, member(&M::PROPMODE), val::text("Rigorous")); });
    return p;
  }();
  return program;
}
