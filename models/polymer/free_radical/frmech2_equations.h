// The free-radical mechanism's equations, declared in the order the mechanism states them: the
// concentrations and zero rates, the component rates with the rate constants of each reaction type
// (frmech2_rates.cpp), the monomer balances, the polymer rate and mass correction, the radical
// balance and bulk moments (frmech2_moments.cpp), the live moments (frmech2_live_moments.cpp), the
// attribute rates (frmech2_attribute_rates.cpp), then the mass rates and the distribution parameters.
#pragma once
#include "declarations/equations/equations.h"
#include "models/polymer/free_radical/frmech2.h"

namespace frmech2_equations {

using M = QZ_FRMECH2;
using FR = QZ_FRGLOBAL2;

// The loop indices the blocks share: blocks follow one another, and within a block each names its
// own loops. r is a reaction code; i an initiator, c a co-initiator, q a monomer of special
// initiation, m and n monomers, a an agent, h an inhibitor, s a solvent, k a catalyst, p a polymer,
// j any component; l a third monomer and x a monomer other than m.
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
        j(program.textIndex()),
        l(program.textIndex()),
        x(program.textIndex()) {}
  decl::TextIndex r, i, c, q, m, n, a, h, s, k, p, j, l, x;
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

// Elements the blocks name again and again, as the tables write them.
inline decl::Expr CONC(decl::TextIndex j) { return at(&M::CONC, j); }
inline decl::Expr MU0(decl::TextIndex m) { return at(&M::MU0, m); }
inline decl::Expr MU1(decl::TextIndex m) { return at(&M::MU1, m); }
inline decl::Expr FEG(decl::TextIndex m) { return at(&M::FEG, m); }
inline decl::Expr MWS(decl::TextIndex j) { return ext(&M::MWS, j); }
// The scale of an attribute, POLSCALES(attribute).
inline decl::Expr scale(const char* attribute) { return at(&M::POLSCALES, attribute); }
// The segment of monomer m: a key read when the equation is stated.
inline auto segment(decl::TextIndex m) { return fr().at(&FR::SEGMON, m); }

// An attribute's rate against its balance, both sides times 0.001: 0.001 · rate = (0.001 /
// POLSCALES(key)) · balance.
inline decl::Expr attributeRate(decl::Expr rate, const char* key, decl::Expr balance) {
  return 0.001 * rate - (0.001 / scale(key)) * balance;
}

// A consumption rate: 10000.0 · RATES(x) − (−10000.0) · S, the second constant a negative double.
inline decl::Expr consumption(decl::TextIndex x, decl::Expr consumed) {
  return 10000.0 * decl::Expr(ext(&M::RATES, x)) - -10000.0 * consumed;
}

// The special-initiation term of co-initiator c and monomer q under code r.
decl::Expr specialInitiation(decl::TextIndex r, decl::TextIndex q, decl::TextIndex c);

// Sums over r of a code set, m and n of MONSET, the constant looked up (r, m, n):
// radicals of m meeting monomer n, (K · MU0(m)) · CONC(n);
template <class K>
decl::Expr radicalsMeetingMonomers(const Indices& x, K M::*constant, QZ_STRINGSET FR::*codes) {
  return decl::sum({decl::over(x.r, frSet(codes)), decl::over(x.m, frSet(&FR::MONSET)),
                    decl::over(x.n, frSet(&FR::MONSET))},
                   (at(constant, x.r, x.m, x.n) * MU0(x.m)) * CONC(x.n));
}
// two chain ends meeting, by their fractions, (K · FEG(n)) · FEG(m).
template <class K>
decl::Expr endsMeeting(const Indices& x, K M::*constant, QZ_STRINGSET FR::*codes) {
  return decl::sum({decl::over(x.r, frSet(codes)), decl::over(x.m, frSet(&FR::MONSET)),
                    decl::over(x.n, frSet(&FR::MONSET))},
                   (at(constant, x.r, x.m, x.n) * FEG(x.n)) * FEG(x.m));
}
// A sum over r of a code set, m of MONSET and y of a partner set: (K(r, m, y) · CONC(y)) · MU0(m).
template <class K>
decl::Expr partnersOfRadicals(const Indices& x, K M::*constant, QZ_STRINGSET FR::*codes, decl::TextIndex y,
                              QZ_STRINGSET FR::*partners) {
  return decl::sum(
      {decl::over(x.r, frSet(codes)), decl::over(x.m, frSet(&FR::MONSET)), decl::over(y, frSet(partners))},
      (at(constant, x.r, x.m, y) * CONC(y)) * MU0(x.m));
}
// The monomer m entering chains under each code and radical end n: (K(r, n, m) · CONC(m)) · MU0(n).
template <class K>
decl::Expr entering(const Indices& x, K M::*constant, QZ_STRINGSET FR::*codes, decl::TextIndex m) {
  return decl::sum({decl::over(x.r, frSet(codes)), decl::over(x.n, frSet(&FR::MONSET))},
                   (at(constant, x.r, x.n, m) * CONC(m)) * MU0(x.n));
}
// Chain initiation of monomer m, Σ r: (K_CI(r, m) · CONR) · CONC(m).
decl::Expr chainInitiationOf(const Indices& x, decl::TextIndex m);
// Special initiation of monomer m: one term per code and co-initiator when m is a monomer of special
// initiation; {m} * MONSISET is made anew for each pair.
decl::Expr specialInitiationOf(const Indices& x, decl::TextIndex m);
// Chain initiation over every code and monomer, Σ r, m: (K_CI(r, m) · CONR) · CONC(m).
decl::Expr chainInitiation(const Indices& x);
// Special initiation over every code, monomer of special initiation and co-initiator (in that order).
decl::Expr specialInitiation(const Indices& x);
// Radicals from the initiators, Σ r, i: (NRAD(i) · EFF(i)) · ((GF · K_ID(r, i)) · CONC(i)).
decl::Expr decomposition(const Indices& x);
// Beta scission, Σ r, m: K_BS(r, m) · MU0(m).
decl::Expr scission(const Indices& x);
// Propagation with the chain ends' moments, Σ r, m, n: (K_CP(r, n, m) · CONC(m)) · (MU0(n) + 2 · (MU1(m)
// · FEG(n))), and its pairs with the other monomers x.
decl::Expr propagationWithMoments(const Indices& x);
decl::Expr propagationPairs(const Indices& x);

// Reports of a selected reaction type whose roles or attribute are left out (frmech2_needs.def).
void declareNeeds(decl::Program& p);
// Component rates and rate constants, the QZ_Eqn3 to QZ_Eqn39 blocks in their order.
void declareRates(decl::Program& p, const Indices& x);
// Polymer rate, mass correction, radical balance and bulk moments: QZ_Eqn40 to QZ_Eqn49.
void declareMoments(decl::Program& p, const Indices& x);
// The live moments: QZ_Eqn50 to QZ_Eqn67.
void declareLiveMoments(decl::Program& p, const Indices& x);
// The attribute rates QZ_Eqn68 to QZ_Eqn73.
void declareAttributeRates(decl::Program& p, const Indices& x);
// The distribution parameters QZ_Eqn75 and QZ_Eqn76, after the mass rates.
void declareDistribution(decl::Program& p, const Indices& x);

}  // namespace frmech2_equations
