// The two-phase flash's assignments: the flowsheet's flash and property options and limits, the options
// and bounds taken from them, equal starting fractions, fixed efficiencies and equilibrium residuals,
// the segments of the component list, the phase case and the polymer switch.
#include "declarations/assignments/program.h"
#include "models/properties/assignment_terms.h"
#include "models/properties/flash2/props_flash2.h"

using namespace decl;
using namespace vorta3::props;
using M = QZ_PROPS_FLASH2;

const AssignmentProgram& QZ_PROPS_FLASH2::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex c = p.textIndex();
    auto each = [&](int number, auto array, auto facet, Value value) {
      p.loop(over(c, components()), [&] { p.assign(number, facet(self<M>().at(array, c)), value); });
    };
    auto itself = [](auto element) { return element; };
    auto spec = [](auto element) { return element->*&QZ_Variable::SPEC; };
    // Equal fractions; an empty component list makes no statement, so nothing divides by zero.
    const Value equalShare = val::number(1.0 / sizeOf(components()));

    p.assign(1, global(&M::GLOBALFLASHBASIS), val::text("Equation"));
    p.assign(2, global(&M::GLOBALFLASHSMOOTHTOL), val::real(1e-06));
    p.assign(3, global(&M::GLOBALPROPDAMPING), val::text("Off"));
    p.assign(4, global(&M::GLOBALPROPMODE), val::text("Rigorous"));
    p.assign(5, global(&M::P_MAX), val::real(500.0));
    p.assign(6, global(&M::P_MIN), val::real(1e-05));
    p.assign(7, global(&M::T_MAX), val::real(9726.85));
    p.assign(8, global(&M::T_MIN), val::real(-253.15));
    // The copies read the globals as the statements above left them (or as the user set them).
    p.assign(9, member(&M::PROPMODE), val::read(global(&M::GLOBALPROPMODE)));
    p.assign(10, member(&M::EFFTYPE), val::text("Vaporization"));
    p.assign(11, member(&M::FLASHBASIS), val::read(global(&M::GLOBALFLASHBASIS)));
    p.assign(12, member(&M::PROPDAMPING), val::read(global(&M::GLOBALPROPDAMPING)));
    p.assign(13, member(&M::FLASHSMOOTHTOL), val::read(global(&M::GLOBALFLASHSMOOTHTOL)));
    p.assign(14, lower(&M::T), val::read(global(&M::T_MIN)));
    p.assign(15, upper(&M::T), val::read(global(&M::T_MAX)));
    p.assign(16, lower(&M::P), val::read(global(&M::P_MIN)));
    p.assign(17, upper(&M::P), val::read(global(&M::P_MAX)));
    each(18, &M::X, itself, equalShare);
    each(19, &M::Y, itself, equalShare);
    each(20, &M::Z, itself, equalShare);
    p.assign(21, lower(&M::VFR), val::integer(-1));
    p.assign(22, upper(&M::VFR), val::integer(2));
    each(23, &M::EFF, spec, val::spec(QZ_SPEC_FIXED));
    each(24, &M::EFF, itself, val::real(1.0));
    each(25, &M::YIN, itself, equalShare);
    each(26, &M::RESID, spec, val::spec(QZ_SPEC_FIXED));
    each(27, &M::RESID, itself, val::real(0.0));
    p.assign(28, member(&M::POLYMERPROP), val::text("No"));
    p.assign(29, member(&M::SEGMENTS), val::set(val::listOption("SEGMENTS")));
    p.assign(30, member(&M::VALIDPHASES), val::text("Vapor-Liquid"));
    // A container's "yes" that prevails over statement 28 makes the properties rigorous.
    p.when(equals(member(&M::POLYMERPROP), "Yes"),
           [&] { p.assign(31, member(&M::PROPMODE), val::text("Rigorous")); });
    return p;
  }();
  return program;
}
