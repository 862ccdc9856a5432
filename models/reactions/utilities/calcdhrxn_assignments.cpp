// The heat-of-reaction submodel's statements: C_TO_K, the bound of DHPROP, zero mixtures, its own
// property option and each reaction's inert components. A reaction the configuration lacks gets no
// inerts; the lookup records why.
#include "declarations/assignments/program.h"
#include "models/reactions/utilities/calcdhrxn_terms.h"

qz_long QZ_CALCDHRXN::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_CALCDHRXN::AssignmentStatements() {
  using namespace decl;
  using namespace heats;
  static const AssignmentProgram program = [] {
    AssignmentProgram p;
    const TextIndex r = p.textIndex(), c = p.textIndex();
    const auto self = decl::self<D>();
    const LoopSpec reactions = over(r, (configuration()->*&QZ_KOBRXNCFG::RXNSET).set());
    p.assign(1, member(&D::C_TO_K).global(), val::real(273.15));
    p.loop(reactions,
           [&] { p.assign(2, self.at(&D::DHPROP, r)->*&QZ_REALVARIABLE::UPPER, val::real(10000.0)); });
    p.loop({reactions, over(c, components())},
           [&] { p.assign(3, self.at(&D::ZREAC, r, c), val::real(0.0)); });
    p.loop({reactions, over(c, components())},
           [&] { p.assign(4, self.at(&D::ZPROD, r, c), val::real(0.0)); });
    p.assign(5, member(&D::PROPOPTION), val::text("Rigorous"));
    p.loop(reactions, [&] {
      p.when(exists(entry(r)), [&] {
        p.assign(6, self.at(&D::INERTS, r),
                 val::set(without(without(components(), (entry(r)->*&U::PRODUCTS).set()),
                                  (entry(r)->*&U::REACTANTS).set())));
      });
    });
    return p;
  }();
  return program;
}
