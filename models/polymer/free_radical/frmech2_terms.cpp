// Sums that several of the mechanism's equations state alike, each written once.
#include "models/polymer/free_radical/frmech2_equations.h"

namespace frmech2_equations {

using namespace decl;

#define SET(name) frSet(&FR::name)

Expr chainInitiationOf(const Indices& x, TextIndex m) {
  return sum({over(x.r, SET(CISET))}, (at(&M::K_CI, x.r, m) * Expr(member(&M::CONR))) * CONC(m));
}

// Intersecting the single monomer m with MONSISET leaves an empty loop, and so a zero sum, for a
// monomer that takes no part, and K_SI is not read outside its set.
Expr specialInitiationOf(const Indices& x, TextIndex m) {
  return sum(
      {over(x.r, SET(SISET)), over(x.c, SET(CINISET)), over(x.q, intersect(singleton(m), SET(MONSISET)))},
      specialInitiation(x.r, x.q, x.c));
}

Expr chainInitiation(const Indices& x) {
  return sum({over(x.r, SET(CISET)), over(x.m, SET(MONSET))},
             (at(&M::K_CI, x.r, x.m) * Expr(member(&M::CONR))) * CONC(x.m));
}

Expr specialInitiation(const Indices& x) {
  return sum({over(x.r, SET(SISET)), over(x.q, SET(MONSISET)), over(x.c, SET(CINISET))},
             specialInitiation(x.r, x.q, x.c));
}

Expr decomposition(const Indices& x) {
  const TextIndex r = x.r, i = x.i;
  return sum({over(r, SET(IDSET)), over(i, SET(INISET))},
             (fr().at(&FR::NRAD, i) * fr().at(&FR::EFF, i)) *
                 ((ext(&M::GF, fr().at(&FR::GEL_EFF, r, i)) * at(&M::K_ID, r, i)) * CONC(i)));
}

Expr scission(const Indices& x) {
  return sum({over(x.r, SET(BSSET)), over(x.m, SET(MONSET))}, at(&M::K_BS, x.r, x.m) * MU0(x.m));
}

// The factor 2 covers only segments of the same monomer m that is being added; the other monomers
// come from propagationPairs, so neither sum is the full growth of the second moment.
Expr propagationWithMoments(const Indices& x) {
  const TextIndex r = x.r, m = x.m, n = x.n;
  return sum({over(r, SET(CPSET)), over(m, SET(MONSET)), over(n, SET(MONSET))},
             (at(&M::K_CP, r, n, m) * CONC(m)) * (MU0(n) + 2 * (MU1(m) * FEG(n))));
}

// Each pair names its constant once from each side: the sums over every monomer, not a loop more.
Expr propagationPairs(const Indices& x) {
  // With monomers A and B, the passes m = A, other = B and m = B, other = A both yield the same
  // two products, so each is counted twice. That is the 2 of the square's growth, and no factor 2
  // may be added here.
  const TextIndex r = x.r, m = x.m, n = x.n, other = x.x;
  return sum({over(r, SET(CPSET)), over(m, SET(MONSET)), over(n, SET(MONSET)),
              over(other, without(SET(MONSET), singleton(m)))},
             (at(&M::K_CP, r, n, m) * CONC(m)) * (MU1(other) * FEG(n)) +
                 (at(&M::K_CP, r, n, other) * CONC(other)) * (MU1(m) * FEG(n)));
}

#undef SET

}  // namespace frmech2_equations
