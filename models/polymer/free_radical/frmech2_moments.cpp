// The polymer's mass rate and the mass correction of the small species, the primary-radical balance,
// the transfer frequencies, and with transfer to polymer the bulk moments and segment fractions.
#include "models/polymer/free_radical/frmech2_equations.h"

namespace frmech2_equations {

using namespace decl;

// Equations 40 to 49 build on one another: the polymer's rate needs RPOLY and CORR, and ALPHA
// reads LAM1 through the transfer to polymer. LAM1 gets its equation only where CTPSET has codes;
// without them the sum in ALPHA that reads it is empty.
void declareMoments(Program& p, const Indices& x) {
  const TextIndex r = x.r, i = x.i, c = x.c, m = x.m, n = x.n, a = x.a, h = x.h, s = x.s, polymer = x.p;
#define SET(name) frSet(&FR::name)
  const Expr EPS = member(&M::EPS), CONR = member(&M::CONR), CORR = member(&M::CORR),
             RPOLY = member(&M::RPOLY);
  const auto LAM1 = [](TextIndex j) { return at(&M::LAM1, j); };
  const SetSource POLYMER = member(&M::POLYMER).set(), ATTS = member(&M::ATTS).set();

  p.eq("QZ_Eqn40", 156,
       RPOLY - sum({over(m, SET(MONSET))}, MWS(m) * ext(&M::RSEG, segment(m), "SFLOW")) * scale("SFLOW"));

  const auto massRates = [&](TextIndex j, SetSource role) {
    return sum({over(j, std::move(role))}, ext(&M::RATES, j) * MWS(j));
  };
  // CORR is the net mass rate of the small species, negative when they are consumed.
  p.eq("QZ_Eqn41", 157,
       CORR - ((massRates(i, SET(INISET)) + massRates(c, SET(CINISET))) +
               ((massRates(a, SET(AGSET)) + massRates(s, SET(SOLSET))) + massRates(h, SET(INHSET)))));
  // The polymer takes up what the small species lose. With RPOLY at 10 and CORR at -0.5 its mass
  // rate is 10.5, which keeps the total mass balanced.
  p.loop(over(polymer, POLYMER),
         [&] { p.eq("QZ_Eqn42", 158, ext(&M::RATES, polymer) * MWS(polymer) + (CORR - RPOLY)); });

  // EPSMON is added to each monomer's concentration so that, while it is above zero, CONR keeps a
  // coefficient and can still be solved for when the monomer has run out.
  const Expr initiation = sum({over(r, SET(CISET)), over(m, SET(MONSET))},
                              at(&M::K_CI, r, m) * (CONC(m) + Expr(member(&M::EPSMON))));
  // Special initiation is absent because it enters the live chain balances directly and does not
  // pass through CONR.
  p.eq("QZ_Eqn43", 159,
       100000.0 * (CONR * initiation) -
           100000.0 * ((decomposition(x) + partnersOfRadicals(x, &M::K_CTA, &FR::CTASET, a, &FR::AGSET)) +
                       (partnersOfRadicals(x, &M::K_CTS, &FR::CTSSET, s, &FR::SOLSET) + scission(x))));

  p.loop(over(m, SET(MONSET)), [&] {
    const Expr CTM = sum({over(r, SET(CTMSET)), over(n, SET(MONSET))}, at(&M::K_CTM, r, m, n) * CONC(n));
    const Expr CTA = sum({over(r, SET(CTASET)), over(a, SET(AGSET))}, at(&M::K_CTA, r, m, a) * CONC(a));
    const Expr CX = sum({over(r, SET(CXSET)), over(h, SET(INHSET))}, at(&M::K_CX, r, m, h) * CONC(h));
    const Expr BS = sum({over(r, SET(BSSET))}, at(&M::K_BS, r, m));
    const Expr CTS = sum({over(r, SET(CTSSET)), over(s, SET(SOLSET))}, at(&M::K_CTS, r, m, s) * CONC(s));
    const Expr CTP = sum({over(r, SET(CTPSET)), over(n, SET(MONSET))}, at(&M::K_CTP, r, m, n) * LAM1(n));
    p.eq("QZ_Eqn44", 160, 0.001 * Expr(at(&M::ALPHA, m)) - 0.001 * ((CTM + CTA) + ((CX + BS) + (CTS + CTP))));
  });

  p.when(notEmpty(SET(CTPSET)), [&] {
    // This names the polymer index but is built outside any loop, so it may be used only in
    // equations stated inside a loop over POLYMER.
    const Expr held = CONC(polymer) * MWS(polymer);
    p.loop({over(m, SET(MONSET)), over(polymer, POLYMER)}, [&] {
      p.eq("QZ_Eqn45", 161, LAM1(m) - (scale("SFLOW") * ext(&M::POLSEG, segment(m), "SFLOW")) * held);
    });
    // Each bulk moment has an equation only if its attribute is selected. The factor multiplies
    // both sides and so changes the size of the residual, not the solution.
    const auto bulk = [&](const char* name, const char* attribute, double factor, Expr moment) {
      p.when(contains(ATTS, attribute), [&] {
        p.loop(over(polymer, POLYMER), [&] {
          p.eq(name, 161,
               factor * moment - factor * ((scale(attribute) * ext(&M::POLSCALAR, attribute)) * held));
        });
      });
    };
    bulk("QZ_Eqn46", "SMOM", 0.001, member(&M::LAM2));
    bulk("QZ_Eqn47", "TMOM", 1e-06, member(&M::LAM3));
    p.when(sizeOf(SET(MONSET)) > 1, [&] {
       p.loop(over(m, SET(MONSET)), [&] {
         // LAM1 values of 6 and 2 give fractions of about 0.75 and 0.25. Before any polymer exists
         // EPS turns 0/0 into 0, so the fractions then add up to 0; a single monomer is instead
         // fixed at 1 below.
         p.eq("QZ_Eqn48", 161, at(&M::SFRAC, m) - LAM1(m) / (sum({over(n, SET(MONSET))}, LAM1(n)) + EPS));
       });
     }).otherwise([&] {
      p.loop(over(m, SET(MONSET)), [&] { p.eq("QZ_Eqn49", 161, -1.0 + at(&M::SFRAC, m)); });
    });
  });
#undef SET
}

}  // namespace frmech2_equations
