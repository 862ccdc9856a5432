// The moments of the live chains: MU0 and the end fractions, tied to the "LEFLOW" attribute or fixed
// by the steady state; MU1 and the segment fractions, tied to "LSFLOW" or fixed alike; with "TMOM"
// the second moment, tied to "LSMOM" or fixed alike.
#include <string>

#include "declarations/equations/registration_reports.h"
#include "models/polymer/free_radical/frmech2_equations.h"

namespace frmech2_equations {

using namespace decl;

namespace {

#define SET(name) frSet(&FR::name)

// A moment held by the polymer p as an attribute: moment / POLSCALES(key) = attribute · CONC(p) · MWS(p).
Expr heldAs(Expr moment, const char* key, Expr attribute, TextIndex p) {
  // The residual vanishes where the moment equals scale(key) times the attribute times CONC(p)
  // times MWS(p). With a scale of 1000, an attribute of 2 and a product CONC(p) · MWS(p) of 3 the
  // moment is 6000, and both sides stand at 6. The scale must not be zero.
  return moment / scale(key) - (attribute * CONC(p)) * MWS(p);
}

// A moment's steady state: its losses by transfer and termination against its gains by initiation,
// transfer to monomer, propagation and last.
Expr steadyState(const Indices& x, Expr moment, Expr last) {
  const Expr SMU0 = member(&M::SMU0), CONR = member(&M::CONR);
  // ALPHA is a loss frequency for one kind of live end, so it is weighted by the share FEG of
  // chains that carry that end.
  const Expr transfer = sum({over(x.m, SET(MONSET))}, at(&M::ALPHA, x.m) * FEG(x.m));
  const Expr initiation =
      sum({over(x.r, SET(CISET)), over(x.m, SET(MONSET))}, at(&M::K_CI, x.r, x.m) * CONC(x.m));
  // The losses are proportional to the moment because a chain that stops takes all it holds with
  // it. Termination needs a second live chain, hence the factor SMU0, and the equation therefore
  // names SMU0 whichever moment is passed. What differs between moments comes in through last:
  // transfer to polymer for the first, the extra growth of the square for the second.
  return moment * (transfer +
                   SMU0 * (endsMeeting(x, &M::K_TC, &FR::TCSET) + endsMeeting(x, &M::K_TD, &FR::TDSET))) -
         ((initiation * CONR + specialInitiation(x)) + ((radicalsMeetingMonomers(x, &M::K_CTM, &FR::CTMSET) +
                                                         radicalsMeetingMonomers(x, &M::K_CP, &FR::CPSET)) +
                                                        last));
}

void declareZerothMoments(Program& p, const Indices& x) {
  const TextIndex r = x.r, m = x.m, n = x.n, h = x.h, polymer = x.p;
  const Expr EPS = member(&M::EPS), SMU0 = member(&M::SMU0);
  const auto F = [](TextIndex j) { return at(&M::F, j); };
  // Chains ending in m are lost by meeting a live end of any kind n, so the rate is of second
  // order in the MU0 values and n also runs over m itself.
  const auto lossBy = [&](auto constant, QZ_STRINGSET FR::*codes) {
    return sum({over(r, frSet(codes)), over(n, SET(MONSET))}, (at(constant, r, m, n) * MU0(m)) * MU0(n));
  };
  p.when(contains(member(&M::SEGATTS).set(), "LEFLOW"), [&] {
     p.loop(over(m, SET(MONSET)), [&] {
       p.loop(over(polymer, member(&M::POLYMER).set()), [&] {
         p.eq("QZ_Eqn50", 162, heldAs(MU0(m), "LEFLOW", ext(&M::POLSEG, segment(m), "LEFLOW"), polymer));
       });
       // The balance counts chains by their end unit. Propagation moves a chain from one end kind
       // to another, so it stands as a gain and as a loss. Transfer to polymer adds an end m for
       // each segment m attacked by an end n, while the end lost in the attack is already inside
       // ALPHA, which Eqn44 builds with the same K_CTP. The two K_SCB sums are equal at n = m and
       // cancel over all monomers together, so that reaction changes ends but not the number of
       // chains.
       const Expr net =
           (chainInitiationOf(x, m) + specialInitiationOf(x, m)) +
           (entering(x, &M::K_CTM, &FR::CTMSET, m) + entering(x, &M::K_CP, &FR::CPSET, m)) -
           sum({over(r, SET(CPSET)), over(n, SET(MONSET))}, (at(&M::K_CP, r, m, n) * CONC(n)) * MU0(m)) -
           at(&M::ALPHA, m) * MU0(m) - lossBy(&M::K_TC, &FR::TCSET) - lossBy(&M::K_TD, &FR::TDSET) +
           sum({over(r, SET(CTPSET)), over(n, SET(MONSET))},
               (at(&M::K_CTP, r, n, m) * MU0(n)) * at(&M::LAM1, m)) +
           sum({over(r, SET(SCBSET)), over(n, SET(MONSET))}, at(&M::K_SCB, r, n, m) * MU0(n)) -
           sum({over(r, SET(SCBSET)), over(n, SET(MONSET))}, at(&M::K_SCB, r, m, n) * MU0(m));
       p.eq("QZ_Eqn51", 162, attributeRate(ext(&M::RSEG, segment(m), "LEFLOW"), "LEFLOW", net));
     });
     // The fraction is stated as a product, not a quotient, so a total of zero live chains causes
     // no division by zero.
     p.loop(over(m, SET(MONSET)),
            [&] { p.eq("QZ_Eqn52", 162, FEG(m) * sum({over(n, SET(MONSET))}, MU0(n)) - MU0(m)); });
   }).otherwise([&] {
    // The balance of ends is written for every monomer but the one AMON names, which the fractions'
    // sum fixes.
    p.loop({over(m, without(SET(MONSET), singleton(fr()->*&FR::AMON))), over(r, SET(CPSET))}, [&] {
      // The m,m constant cancels the n = m term of the first sum, which leaves ends lost by adding
      // another monomer against ends gained from the others. For two monomers this is k(A,B) ·
      // F(B) · FEG(A) = k(B,A) · F(A) · FEG(B): with 3 for k(A,B) · F(B) and 1 for k(B,A) · F(A),
      // FEG(A) is 0.25 and FEG(B) 0.75. The factor 1e-06 scales the residual and leaves the
      // solution as it is.
      p.eq("QZ_Eqn53", 162,
           1e-06 *
               ((at(&M::K_CP, r, m, m) * F(m) - sum({over(n, SET(MONSET))}, at(&M::K_CP, r, m, n) * F(n))) *
                    FEG(m) +
                sum({over(n, without(SET(MONSET), singleton(m)))}, (at(&M::K_CP, r, n, m) * F(m)) * FEG(n))));
    });
    // This stands in for the balance left out of the loop above. Where AMON names the only monomer
    // that loop is empty, and this equation alone sets its FEG to 1.
    p.eq("QZ_Eqn54", 162, -1.0 + sum({over(m, SET(MONSET))}, FEG(m)));
    p.loop(over(m, intersect(SET(MONSET), components())), [&] {
      // EPS keeps the quotient defined when no monomer is left. Concentrations of 3 and 1 give
      // about 0.75 and 0.25, but with all of them at zero each F becomes EPS / EPS = 1, so the F
      // values need not add up to 1 there.
      p.eq("QZ_Eqn55", 162, F(m) - (CONC(m) + EPS) / (sum({over(n, SET(MONSET))}, CONC(n)) + EPS));
    });
    // Each sum is stated anew at every place it stands.
    const auto CX = [&] {
      return sum({over(r, SET(CXSET)), over(m, SET(MONSET)), over(h, SET(INHSET))},
                 (at(&M::K_CX, r, m, h) * FEG(m)) * CONC(h));
    };
    const auto termination = [&] {
      return endsMeeting(x, &M::K_TC, &FR::TCSET) + endsMeeting(x, &M::K_TD, &FR::TDSET);
    };
    p.eq("QZ_Eqn56", 162,
         Expr(1e08) * SMU0 - 1e08 * (sqrt(EPS + CX() * CX() +
                                          4 * (termination() * (decomposition(x) + specialInitiation(x)))) /
                                         (EPS + 2 * termination()) -
                                     CX()));
    // Both sides carry 1e08 because live chains are very dilute: a value of 1e-08 then enters the
    // residual as 1, so an error in it is not lost beside larger equations.
    p.loop(over(m, SET(MONSET)),
           [&] { p.eq("QZ_Eqn57", 162, Expr(1e08) * MU0(m) - 1e08 * (FEG(m) * SMU0)); });
  });
}

// With the live ends' balances ("LEFLOW") no equation states the total of live chains SMU0, while the
// steady-state first moment (without "LSFLOW") and second moment ("TMOM" without "LSMOM") still name
// it: the system cannot be solved, so the run says so once.
RawStatement reportLiveTotalWithoutEquation() {
  // The sets are taken here as sources and copied into the lambda, which reads them only once a
  // context exists, after this function has returned.
  const SetSource segmentAttributes = member(&M::SEGATTS).set(), attributes = member(&M::ATTS).set();
  return reportAtRegistration("LEFLOW", [segmentAttributes, attributes](const Context& c) -> std::string {
    const auto segment = segmentAttributes(c);
    const auto all = attributes(c);
    if (!(segment >= "LEFLOW")) return "";
    std::string naming;
    if (!(segment >= "LSFLOW")) naming = "the steady-state first moment (no \"LSFLOW\")";
    // Without "TMOM" declareSecondMoment states nothing, so a missing "LSMOM" matters only beside
    // it. With "LEFLOW", "LSFLOW" and "TMOM" selected and "LSMOM" not, the line names the second
    // moment alone.
    if (all >= "TMOM" && !(all >= "LSMOM"))
      naming += (naming.empty() ? "" : " and ") +
                std::string("the steady-state second moment (\"TMOM\" without \"LSMOM\")");
    if (naming.empty()) return "";
    return "the attribute \"LEFLOW\" is selected, so no equation states the total of live chains SMU0, "
           "but " +
           naming + " names it";
  });
}

void declareFirstMoments(Program& p, const Indices& x) {
  const TextIndex r = x.r, m = x.m, n = x.n, l = x.l, polymer = x.p;
  const Expr SMU1 = member(&M::SMU1), LAM2 = member(&M::LAM2);
  const auto FPL = [](TextIndex j) { return at(&M::FPL, j); };
  const auto SFRAC = [](TextIndex j) { return at(&M::SFRAC, j); };
  // All segments m of a chain are lost when it terminates, whatever its end unit. The end n that
  // reacts is therefore drawn by FEG(n), apart from the segment kind m that is counted.
  const auto lossBy = [&](auto constant, QZ_STRINGSET FR::*codes) {
    return sum({over(r, frSet(codes)), over(n, SET(MONSET)), over(l, SET(MONSET))},
               (FEG(n) * MU1(m)) * (MU0(l) * at(constant, r, n, l)));
  };
  p.when(contains(member(&M::SEGATTS).set(), "LSFLOW"), [&] {
     p.loop(over(m, SET(MONSET)), [&] {
       p.loop(over(polymer, member(&M::POLYMER).set()), [&] {
         p.eq("QZ_Eqn58", 163, heldAs(MU1(m), "LSFLOW", ext(&M::POLSEG, segment(m), "LSFLOW"), polymer));
       });
       // Propagation appears only as a gain here, since adding a unit takes no segment away,
       // unlike the end balance of Eqn51. Transfer to polymer makes a whole dead chain live again,
       // and a long chain is hit in proportion to its length, so the segments it brings go with
       // LAM2, shared out among the monomers by SFRAC.
       const Expr net = (chainInitiationOf(x, m) + specialInitiationOf(x, m)) +
                        (entering(x, &M::K_CTM, &FR::CTMSET, m) + entering(x, &M::K_CP, &FR::CPSET, m)) -
                        sum({over(n, SET(MONSET))}, (FEG(n) * MU1(m)) * at(&M::ALPHA, n)) +
                        sum({over(r, SET(CTPSET)), over(n, SET(MONSET))},
                            (at(&M::K_CTP, r, n, m) * LAM2) * (SFRAC(m) * MU0(n))) -
                        lossBy(&M::K_TC, &FR::TCSET) - lossBy(&M::K_TD, &FR::TDSET);
       p.eq("QZ_Eqn59", 163, attributeRate(ext(&M::RSEG, segment(m), "LSFLOW"), "LSFLOW", net));
     });
     p.eq("QZ_Eqn60", 163, SMU1 - sum({over(m, SET(MONSET))}, MU1(m)));
   }).otherwise([&] {
    // Without "LSFLOW" the order is reversed: the total SMU1 is solved first, and Eqn64 then
    // splits it among the monomers by FPL.
    p.eq("QZ_Eqn61", 163,
         steadyState(x, SMU1,
                     sum({over(r, SET(CTPSET)), over(m, SET(MONSET)), over(n, SET(MONSET))},
                         (at(&M::K_CTP, r, m, n) * MU0(m)) * (LAM2 * SFRAC(n)))));
    p.when(sizeOf(SET(MONSET)) > 1, [&] {
       p.loop(over(m, SET(MONSET)), [&] {
         const Expr all = sum({over(r, SET(CPSET)), over(n, SET(MONSET)), over(l, SET(MONSET))},
                              (at(&M::K_CP, r, n, l) * FEG(n)) * CONC(l));
         const Expr intoM =
             sum({over(r, SET(CPSET)), over(n, SET(MONSET))}, (at(&M::K_CP, r, n, m) * FEG(n)) * CONC(m));
         // FPL(m) is the share of propagation that adds m: rates of 3 and 1 give 0.75 and 0.25.
         // Multiplying by the total instead of dividing by it keeps the equation defined when
         // propagation stops.
         p.eq("QZ_Eqn62", 163, 1e-07 * (FPL(m) * all) - 1e-07 * intoM);
       });
     }).otherwise([&] { p.loop(over(m, SET(MONSET)), [&] { p.eq("QZ_Eqn63", 163, -1.0 + FPL(m)); }); });
    p.loop(over(m, SET(MONSET)),
           [&] { p.eq("QZ_Eqn64", 163, Expr(100000.0) * MU1(m) - 100000.0 * (FPL(m) * SMU1)); });
  });
}

void declareSecondMoment(Program& p, const Indices& x) {
  const TextIndex r = x.r, m = x.m, n = x.n, polymer = x.p;
  const Expr MU2 = member(&M::MU2), CONR = member(&M::CONR);
  const SetSource ATTS = member(&M::ATTS).set();
  // The second moment is optional, and without "TMOM" neither of its forms is stated.
  p.when(contains(ATTS, "TMOM"), [&] {
    p.when(contains(ATTS, "LSMOM"), [&] {
       p.loop(over(polymer, member(&M::POLYMER).set()),
              [&] { p.eq("QZ_Eqn65", 164, heldAs(MU2, "LSMOM", ext(&M::POLSCALAR, "LSMOM"), polymer)); });
       const Expr initiation =
           sum({over(m, SET(MONSET)), over(r, SET(CISET))}, (at(&M::K_CI, r, m) * CONR) * CONC(m));
       const Expr transfer = sum({over(m, SET(MONSET))}, (FEG(m) * at(&M::ALPHA, m)) * MU2);
       const Expr termination =
           sum({over(m, SET(MONSET)), over(n, SET(MONSET))},
               (FEG(m) * MU2) * (MU0(n) * (sum({over(r, SET(TCSET))}, at(&M::K_TC, r, m, n)) +
                                           sum({over(r, SET(TDSET))}, at(&M::K_TD, r, m, n)))));
       const Expr toPolymer =
           sum({over(r, SET(CTPSET)), over(m, SET(MONSET)), over(n, SET(MONSET))},
               (at(&M::K_CTP, r, m, n) * at(&M::SFRAC, m)) * (Expr(member(&M::LAM3)) * MU0(n)));
       // A chain of i segments that adds one gains 2i + 1 in its square: from 3 to 4 segments, 9
       // becomes 16, a gain of 7. propagationWithMoments gives the 1 and the part of 2i that lies
       // in the monomer being added, propagationPairs the part in the other monomers, so both are
       // needed.
       p.eq("QZ_Eqn66", 164,
            attributeRate(ext(&M::RSCALAR, "LSMOM"), "LSMOM",
                          (initiation + specialInitiation(x)) +
                              (radicalsMeetingMonomers(x, &M::K_CTM, &FR::CTMSET) +
                               propagationWithMoments(x) + propagationPairs(x)) -
                              transfer - termination + toPolymer));
     }).otherwise([&] {
      // Only the 2i of the gain 2i + 1 is passed in, because steadyState already counts the 1
      // through its own propagation term.
      p.eq("QZ_Eqn67", 164,
           steadyState(x, MU2,
                       sum({over(r, SET(CPSET)), over(m, SET(MONSET)), over(n, SET(MONSET))},
                           2 * ((at(&M::K_CP, r, m, n) * MU1(m)) * CONC(n)))));
    });
  });
}

#undef SET

}  // namespace

// Each moment picks its form by its own attribute, so mixed selections are possible. "LEFLOW"
// without "LSFLOW" is one of them, and the report raised between the calls exists for it.
void declareLiveMoments(Program& p, const Indices& x) {
  declareZerothMoments(p, x);
  p.raw(reportLiveTotalWithoutEquation());
  declareFirstMoments(p, x);
  declareSecondMoment(p, x);
}

}  // namespace frmech2_equations
