// The liquid-liquid submodel's assignments: the flowsheet's defaults, the key-component index set in
// two passes around the rest (the second built afresh from KEYCOMPS as the statements leave it), the
// options and bounds taken from the globals, the key components' names, equal starting fractions, the
// equilibrium constants' specifications and the polymer switch.
#include "declarations/assignments/program.h"
#include "models/properties/assignment_terms.h"
#include "models/properties/single_phase/props_lle.h"

using namespace decl;
using namespace vorta3::props;
using M = QZ_PROPS_LLE;

const AssignmentProgram& QZ_PROPS_LLE::AssignmentStatements() {
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex c = p.textIndex();
    const TextIndex k = p.textIndex();
    auto spec = [](const auto& variable) { return variable->*&QZ_Variable::SPEC; };
    const Number one([](const Context&) { return 1.0; });

    p.assign(1, global(&M::C_TO_K), val::real(273.15));
    p.assign(2, global(&M::GLOBALFLASHBASIS), val::text("Equation"));
    p.assign(3, global(&M::GLOBALFLASHSMOOTHTOL), val::real(1e-06));
    p.assign(4, global(&M::GLOBALLLSTABILITYCHECK), val::text("On"));
    p.assign(5, global(&M::GLOBALPROPMODE), val::text("Rigorous"));
    p.assign(6, global(&M::P_MAX), val::real(500.0));
    p.assign(7, global(&M::P_MIN), val::real(1e-05));
    p.assign(8, global(&M::T_MAX), val::real(9726.85));
    p.assign(9, global(&M::T_MIN), val::real(-253.15));
    p.passes(
        // "0" joined with the key components as KEYCOMPS stands at each pass; KEYCOMPSA follows the set,
        // so statement 16 finds an element for every key component pass 0 brought in.
        [&] {
          p.indexSet(10, member(&M::QZ_KEYCOMPSA_SET1), unite(strings("0\""), member(&M::KEYCOMPS).set()));
        },
        [&] {
          p.assign(11, member(&M::PROPMODE), val::read(global(&M::GLOBALPROPMODE)));
          p.assign(12, member(&M::FLASHBASIS), val::read(global(&M::GLOBALFLASHBASIS)));
          p.assign(13, member(&M::FLASHSMOOTHTOL), val::read(global(&M::GLOBALFLASHSMOOTHTOL)));
          p.assign(14, member(&M::LLSTABILITYCHECK), val::read(global(&M::GLOBALLLSTABILITYCHECK)));
          // The empty set of no element kind; a user's or container's key components prevail over it.
          p.assign(15, member(&M::KEYCOMPS),
                   val::set(SetSource([](const Context&) -> VXValue { return QZ_SetValue(vt::Set); })));
          p.loop(over(k, member(&M::KEYCOMPS).set()),
                 [&] { p.assign(16, self<M>().at(&M::KEYCOMPSA, k), val::text(k)); });
          p.assign(17, lower(&M::T), val::read(global(&M::T_MIN)));
          p.assign(18, upper(&M::T), val::read(global(&M::T_MAX)));
          p.assign(19, lower(&M::P), val::read(global(&M::P_MIN)));
          p.assign(20, upper(&M::P), val::read(global(&M::P_MAX)));
          // Equal fractions; an empty component list makes no statement, so nothing divides by zero.
          const Value equalShare = val::number(one / sizeOf(components()));
          p.loop(over(c, components()), [&] { p.assign(21, self<M>().at(&M::X1, c), equalShare); });
          p.loop(over(c, components()), [&] { p.assign(22, self<M>().at(&M::X2, c), equalShare); });
          p.loop(over(c, components()), [&] { p.assign(23, self<M>().at(&M::Z, c), equalShare); });
          const Value initial = val::spec(QZ_SPEC_FIXED);
          p.loop(over(c, components()), [&] { p.assign(24, spec(self<M>().at(&M::EFF, c)), initial); });
          p.loop(over(c, components()), [&] { p.assign(25, self<M>().at(&M::EFF, c), val::real(1.0)); });
          p.loop(over(c, components()), [&] { p.assign(26, spec(self<M>().at(&M::KLL_A, c)), initial); });
          p.loop(over(c, components()), [&] { p.assign(27, spec(self<M>().at(&M::KLL_B, c)), initial); });
          p.loop(over(c, components()), [&] { p.assign(28, spec(self<M>().at(&M::KLL_C, c)), initial); });
          p.loop(over(c, components()), [&] { p.assign(29, spec(self<M>().at(&M::KLL_D, c)), initial); });
          p.loop(over(c, components()), [&] { p.assign(30, spec(self<M>().at(&M::MWC, c)), initial); });
          p.loop(over(c, components()), [&] { p.assign(31, spec(self<M>().at(&M::VLSTDC, c)), initial); });
          p.assign(32, member(&M::POLYMERPROP), val::text("No"));
          // A container's "yes" that prevails over statement 32 makes the polymer routines rigorous.
          p.when(equals(member(&M::POLYMERPROP), "Yes"),
                 [&] { p.assign(33, member(&M::PROPMODE), val::text("Rigorous")); });
        });
    return p;
  }();
  return program;
}
