// The free-water flash's assignments: the flowsheet's flash and property options, limits and the
// water component's name and molar weight, the options and bounds taken from them, the rigour of the
// water treatment, equal starting fractions, the water phase's molar weight, fixed efficiencies and
// equilibrium residuals, and the polymer switch.
#include "declarations/assignments/program.h"
#include "models/properties/assignment_terms.h"
#include "models/properties/flash2/props_flash2w.h"

using namespace decl;
using namespace vorta3::props;
using M = QZ_PROPS_FLASH2W;

const AssignmentProgram& QZ_PROPS_FLASH2W::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex c = p.textIndex();
    auto spec = [](auto variable) { return variable->*&QZ_Variable::SPEC; };
    auto each = [&](int number, auto array, auto facet, Value value) {
      p.loop(over(c, components()), [&] { p.assign(number, facet(self<M>().at(array, c)), value); });
    };
    auto itself = [](auto element) { return element; };
    // Equal fractions; an empty component list makes no statement, so nothing divides by zero.
    const Value equalShare = val::number(1.0 / sizeOf(components()));

    p.assign(1, global(&M::GLOBALFLASHBASIS), val::text("Equation"));
    p.assign(2, global(&M::GLOBALFLASHSMOOTHTOL), val::real(1e-06));
    p.assign(3, global(&M::GLOBALPROPDAMPING), val::text("Off"));
    p.assign(4, global(&M::GLOBALPROPMODE), val::text("Rigorous"));
    p.assign(5, global(&M::MWW), val::real(18.01528));
    p.assign(6, global(&M::P_MAX), val::real(500.0));
    p.assign(7, global(&M::P_MIN), val::real(1e-05));
    p.assign(8, global(&M::T_MAX), val::real(9726.85));
    p.assign(9, global(&M::T_MIN), val::real(-253.15));
    p.assign(10, global(&M::WATERID), val::text("Water"));
    // The copies read the globals as the statements above left them (or as the user set them).
    p.assign(11, member(&M::PROPMODE), val::read(global(&M::GLOBALPROPMODE)));
    p.assign(12, member(&M::EFFTYPE), val::text("Vaporization"));
    p.assign(13, member(&M::FLASHBASIS), val::read(global(&M::GLOBALFLASHBASIS)));
    p.assign(14, member(&M::RIGOR), val::text("DECANT"));
    p.assign(15, member(&M::PROPDAMPING), val::read(global(&M::GLOBALPROPDAMPING)));
    p.assign(16, member(&M::FLASHSMOOTHTOL), val::read(global(&M::GLOBALFLASHSMOOTHTOL)));
    p.assign(17, lower(&M::T), val::read(global(&M::T_MIN)));
    p.assign(18, upper(&M::T), val::read(global(&M::T_MAX)));
    p.assign(19, lower(&M::P), val::read(global(&M::P_MIN)));
    p.assign(20, upper(&M::P), val::read(global(&M::P_MAX)));
    each(21, &M::X1, itself, equalShare);
    each(22, &M::X2, itself, equalShare);
    each(23, &M::Y, itself, equalShare);
    each(24, &M::Z, itself, equalShare);
    p.assign(25, lower(&M::VFR), val::integer(-1));
    p.assign(26, upper(&M::VFR), val::integer(1001));
    p.assign(27, member(&M::MWL2), val::read(global(&M::MWW)));
    each(28, &M::EFF1, spec, val::spec(QZ_SPEC_FIXED));
    each(29, &M::EFF1, itself, val::real(1.0));
    p.assign(30, spec(member(&M::EFF2)), val::spec(QZ_SPEC_FIXED));
    p.assign(31, member(&M::EFF2), val::real(1.0));
    each(32, &M::RESID, spec, val::spec(QZ_SPEC_FIXED));
    each(33, &M::RESID, itself, val::real(0.0));
    p.assign(34, member(&M::POLYMERPROP), val::text("No"));
    // A container's "yes" that prevails over statement 34 makes the properties rigorous.
    p.when(equals(member(&M::POLYMERPROP), "Yes"),
           [&] { p.assign(35, member(&M::PROPMODE), val::text("Rigorous")); });
    return p;
  }();
  return program;
}
