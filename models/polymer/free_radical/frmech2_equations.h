// The free-radical mechanism's equations, declared in the order the mechanism states them: the
// concentrations and zero rates, the component rates with the rate constants of each reaction type
// (frmech2_rates.cpp), the monomer balances, the polymer rate and mass correction, the radical
// balance and bulk moments (frmech2_moments.cpp), then the mass rates.
#pragma once
#include "declarations/equations/equations.h"
#include "models/polymer/free_radical/frmech2.h"

namespace frmech2_equations {

using M = QZ_FRMECH2;
using FR = QZ_FRGLOBAL2;

// The loop indices the blocks share: blocks follow one another, and within a block each names its
// own loops. r is a reaction code; i an initiator, c a co-initiator, q a monomer of special
// initiation, m and n monomers, a an agent, h an inhibitor, s a solvent, k a catalyst, p a polymer,
// j any component.
struct Indices {
  explicit Indices(decl::Program& program)
      : r(program.textIndex()),
        i(program.textIndex()),
        c(program.textIndex()),
        q(program.textIndex()),
        m(program.textIndex()),
        n(program.textIndex()),
        a(program.textIndex()),
        h(program.textIndex()),
        s(program.textIndex()),
        k(program.textIndex()),
        p(program.textIndex()),
        j(program.textIndex()) {}
  decl::TextIndex r, i, c, q, m, n, a, h, s, k, p, j;
};

// The structure FR names, found anew at every use.
inline decl::Ref<FR> fr() { return decl::member(&M::FR).structure(); }
// A set of the structure, read when its loop or test starts.
inline decl::SetSource frSet(QZ_STRINGSET FR::*set) { return (fr()->*set).set(); }

// An element of an own array: at(&M::CONC, j).
template <class A, class... Keys>
auto at(A M::*array, Keys... keys) {
  return decl::self<M>().at(array, keys...);
}
// An element of what an external array reference stands for: ext(&M::RATES, j).
template <class A, class... Keys>
auto ext(A M::*reference, Keys... keys) {
  return decl::external(reference).at(keys...);
}

// A consumption rate: 10000.0 · RATES(x) − (−10000.0) · S, the second constant a negative double.
inline decl::Expr consumption(decl::TextIndex x, decl::Expr consumed) {
  return 10000.0 * decl::Expr(ext(&M::RATES, x)) - -10000.0 * consumed;
}

// The special-initiation term of co-initiator c and monomer q under code r.
decl::Expr specialInitiation(decl::TextIndex r, decl::TextIndex q, decl::TextIndex c);

// Component rates and rate constants, the QZ_Eqn3 to QZ_Eqn39 blocks in their order.
void declareRates(decl::Program& p, const Indices& x);
// Polymer rate, mass correction, radical balance and bulk moments: QZ_Eqn40 to QZ_Eqn49.
void declareMoments(decl::Program& p, const Indices& x);

}  // namespace frmech2_equations
