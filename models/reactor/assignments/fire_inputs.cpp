// The fire heat load's inputs on the reactor, and the options the fire element takes from them when
// the reactor computes a fire load.
#include "declarations/assignments/program.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/assignments/reactor_refs.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

using namespace decl;
using R = QZ_VORTA3;

// Registers the fire calculation's inputs in two stages. Statements 446 to 459 give the reactor's
// own members their defaults and specifications without any condition. Statements 460 to 468 then
// read the reactor's options into its fire element, but only when fire calculations are on and the
// phase case allows them; the last four also depend on the fire standard.
void declareFireInputs(AssignmentProgram& p) {
  const auto record = [](auto ref) { return ref->*&QZ_REALVARIABLE::RECORD; };
  // Specification and value are separate targets: ELEVATION is only fixed here, while ENVFACTOR
  // and DESIGNP are fixed and also given the value 1.0.
  p.assign(446, spec(member(&R::ELEVATION)), val::spec(QZ_SPEC_FIXED));
  p.assign(447, spec(member(&R::ENVFACTOR)), val::spec(QZ_SPEC_FIXED));
  p.assign(448, member(&R::ENVFACTOR), val::real(1.0));
  p.assign(449, member(&R::INSULCREDIT), val::text("No"));
  p.assign(450, member(&R::DRAINCREDIT), val::text("No"));
  p.assign(451, member(&R::WATERSPRAYCREDIT), val::text("No"));
  p.assign(452, member(&R::PORTABLETANK), val::text("No"));
  p.assign(453, member(&R::REFRIGERATEDTANK), val::text("No"));
  p.assign(454, spec(member(&R::DESIGNP)), val::spec(QZ_SPEC_FIXED));
  p.assign(455, member(&R::DESIGNP), val::real(1.0));
  p.assign(456, record(member(&R::QFIRE)), val::logical(true));
  p.assign(457, record(member(&R::QTOTAL)), val::logical(true));
  p.assign(458, member(&R::FIREACTIVE), val::integer(1));
  p.assign(459, spec(member(&R::FIREACTIVE)), val::spec(QZ_SPEC_FIXED));

  // A vapour and a liquid phase, free water excluded: the five cases are compared in this order.
  const auto phases = member(&R::VALIDPHASES);
  // The test works by exclusion, so "Vapor-Liquid" and "Vapor-Liquid-Liquid" pass. It repeats the
  // condition of index set 167, which decides whether the fire element exists, so the two must
  // change together.
  const Condition fire = isTrue(member(&R::DOFIRECALCS)) && !equals(phases, "Vapor-Only") &&
                         !equals(phases, "Liquid-Only") && !equals(phases, "Liquid-FreeWater") &&
                         !equals(phases, "Liquid-Liquid") && !equals(phases, "Vapor-Liquid-FreeWater");
  const IntIndex i = p.intIndex();
  const auto loads = self<R>().at(&R::FIRELOADS, i);
  p.guard(fire, i, [&] { p.assign(460, loads->*&QZ_FIRECALCS::ORIENTATION, val::read(member(&R::VSTYPE))); });
  p.guard(fire, i,
          [&] { p.assign(461, loads->*&QZ_FIRECALCS::FIRESTANDARD, val::read(member(&R::FIRESTANDARD))); });
  p.guard(fire, i, [&] { p.assign(462, loads->*&QZ_FIRECALCS::H_TYPE, val::read(member(&R::HTYPE))); });
  p.guard(fire, i,
          [&] { p.assign(463, loads->*&QZ_FIRECALCS::INSULCREDIT, val::read(member(&R::INSULCREDIT))); });
  p.guard(fire, i,
          [&] { p.assign(464, loads->*&QZ_FIRECALCS::DRAINCREDIT, val::read(member(&R::DRAINCREDIT))); });

  // The credits only some standards know; "API-521" takes none of them.
  const auto standard = member(&R::FIRESTANDARD);
  // The constant index 1 holds only under the fire condition, where the one element exists; keep
  // every use of it inside the block below.
  const auto load = self<R>().at(&R::FIRELOADS, 1);
  p.when(fire, [&] {
    // Insulation and drain credits were already handed over for every standard. "NFPA-30" adds
    // three more, "API-2000" only the refrigerated tank, and under any other standard these three
    // stay untouched on the element.
    p.when(equals(standard, "NFPA-30"), [&] {
       p.assign(465, load->*&QZ_FIRECALCS::PORTABLETANK, val::read(member(&R::PORTABLETANK)));
       p.assign(466, load->*&QZ_FIRECALCS::WATERSPRAYCREDIT, val::read(member(&R::WATERSPRAYCREDIT)));
       p.assign(467, load->*&QZ_FIRECALCS::REFRIGERATEDTANK, val::read(member(&R::REFRIGERATEDTANK)));
     }).elseIf(equals(standard, "API-2000"), [&] {
      p.assign(468, load->*&QZ_FIRECALCS::REFRIGERATEDTANK, val::read(member(&R::REFRIGERATEDTANK)));
    });
  });
}

}  // namespace vorta3::reactor
