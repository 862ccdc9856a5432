// The three-phase flash's assignments: the flowsheet's flash and property defaults and limits, the
// key-component index set in two passes around the rest (the second built afresh from KEYCOMPS as the
// statements leave it), the options and bounds taken from the globals, the options fixed in this
// submodel, the key components' names, equal starting fractions, the wide bounds of VFR, fixed
// efficiencies and equilibrium residuals, and the polymer switch.
#include "declarations/assignments/program.h"
#include "models/properties/assignment_terms.h"
#include "models/properties/flash3/props_flash3.h"

using namespace decl;
using namespace vorta3::props;
using M = QZ_PROPS_FLASH3;

const AssignmentProgram& QZ_PROPS_FLASH3::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex c = p.textIndex();
    const TextIndex k = p.textIndex();
    auto spec = [](const auto& variable) { return variable->*&QZ_Variable::SPEC; };
    auto itself = [](const auto& element) { return element; };
    // One statement per component, each a loop of its own.
    auto each = [&](int number, auto array, auto facet, const Value& value) {
      p.loop(over(c, components()), [&] { p.assign(number, facet(self<M>().at(array, c)), value); });
    };
    const Number one([](const Context&) { return 1.0; });

    p.assign(1, global(&M::GLOBALFLASHBASIS), val::text("Equation"));
    p.assign(2, global(&M::GLOBALFLASHSMOOTHTOL), val::real(1e-06));
    p.assign(3, global(&M::GLOBALLLSTABILITYCHECK), val::text("On"));
    p.assign(4, global(&M::GLOBALPROPDAMPING), val::text("Off"));
    p.assign(5, global(&M::GLOBALPROPMODE), val::text("Rigorous"));
    p.assign(6, global(&M::P_MAX), val::real(500.0));
    p.assign(7, global(&M::P_MIN), val::real(1e-05));
    p.assign(8, global(&M::T_MAX), val::real(9726.85));
    p.assign(9, global(&M::T_MIN), val::real(-253.15));
    p.passes(
        // "0" joined with the key components as KEYCOMPS stands at each pass; KEYCOMPSA follows the set,
        // so statement 19 finds an element for every key component that pass 0 brought in.
        [&] {
          p.indexSet(10, member(&M::QZ_KEYCOMPSA_SET1), unite(strings("0\""), member(&M::KEYCOMPS).set()));
        },
        [&] {
          // The copies read the globals as the statements above left them (or as the user set them).
          p.assign(11, member(&M::PROPMODE), val::read(global(&M::GLOBALPROPMODE)));
          p.assign(12, member(&M::EFFTYPE), val::text("Vaporization"));
          p.assign(13, member(&M::FLASHBASIS), val::read(global(&M::GLOBALFLASHBASIS)));
          p.assign(14, member(&M::RIGOR), val::text("FULL"));
          p.assign(15, member(&M::PROPDAMPING), val::read(global(&M::GLOBALPROPDAMPING)));
          p.assign(16, member(&M::FLASHSMOOTHTOL), val::read(global(&M::GLOBALFLASHSMOOTHTOL)));
          p.assign(17, member(&M::LLSTABILITYCHECK), val::read(global(&M::GLOBALLLSTABILITYCHECK)));
          // The empty set of no element kind; a user's or container's key components prevail over it.
          p.assign(18, member(&M::KEYCOMPS),
                   val::set(SetSource([](const Context&) -> VXValue { return QZ_SetValue(vt::Set); })));
          p.loop(over(k, member(&M::KEYCOMPS).set()),
                 [&] { p.assign(19, self<M>().at(&M::KEYCOMPSA, k), val::text(k)); });
          p.assign(20, member(&M::VALIDPHASES), val::text("Vapor-Liquid-Liquid"));
          p.assign(21, lower(&M::T), val::read(global(&M::T_MIN)));
          p.assign(22, upper(&M::T), val::read(global(&M::T_MAX)));
          p.assign(23, lower(&M::P), val::read(global(&M::P_MIN)));
          p.assign(24, upper(&M::P), val::read(global(&M::P_MAX)));
          // Equal fractions; an empty component list makes no statement, so nothing divides by zero.
          const Value equalShare = val::number(one / sizeOf(components()));
          each(25, &M::X1, itself, equalShare);
          each(26, &M::X2, itself, equalShare);
          each(27, &M::Y, itself, equalShare);
          each(28, &M::Z, itself, equalShare);
          p.assign(29, lower(&M::VFR), val::integer(-1));
          p.assign(30, upper(&M::VFR), val::integer(1001));
          each(31, &M::EFF1, spec, val::spec(QZ_SPEC_FIXED));
          each(32, &M::EFF1, itself, val::real(1.0));
          each(33, &M::EFF2, spec, val::spec(QZ_SPEC_FIXED));
          each(34, &M::EFF2, itself, val::real(1.0));
          each(35, &M::RESID, spec, val::spec(QZ_SPEC_FIXED));
          each(36, &M::RESID, itself, val::real(0.0));
          p.assign(37, member(&M::POLYMERPROP), val::text("No"));
          // A container's "yes" that prevails over statement 37 makes the polymer routines rigorous.
          p.when(equals(member(&M::POLYMERPROP), "Yes"),
                 [&] { p.assign(38, member(&M::PROPMODE), val::text("Rigorous")); });
        });
    return p;
  }();
  return program;
}
