// The polymer-attribute rates the reactor integrates (ZMOM, the segment flows SFLOW, SMOM, TMOM, LCB,
// SCB), and with the distribution switched on the parameters TAU and BETA.
#include <string>

#include "declarations/equations/registration_reports.h"
#include "models/polymer/free_radical/frmech2_equations.h"
#include "models/polymer/name_sets.h"

namespace frmech2_equations {

using namespace decl;

// In this file SET(X) is a set source on the structure FR names, looked up again whenever a loop
// or test starts.
#define SET(name) frSet(&FR::name)

namespace {

// The segment rates are stated for the segments the structure's monomers form (SEGMON over MONSET),
// while the reactor's balances name them for every segment of SEGMENTS: a segment no monomer forms
// leaves its rates without an equation, so the run says so once, naming those segments.
RawStatement reportSegmentsWithoutMonomer() {
  // These describe where the sets are found and are captured by value, since the report runs long
  // after this function has returned. Their contents are read through the context c, separately
  // for each mechanism.
  const SetSource segments = member(&M::SEGMENTS).set(), attributes = member(&M::SEGATTS).set(),
                  monomers = SET(MONSET);
  return reportAtRegistration("SEGMENTS", [segments, attributes, monomers](const Context& c) -> std::string {
    FR* structure = static_cast<M*>(c.self)->FR.Structure();
    // An empty text means there is nothing to report. Without a structure the host has already
    // recorded the reason, and without segment attributes there are no segment rates to miss.
    if (!structure || attributes(c).SetSize() == 0) return "";
    // Gathers the segments that monomers form. A monomer without a SEGMON element is passed over,
    // and first lives outside the loop so that gather can tell the first name from later ones.
    QZ_SetValue formed(vt::Set);
    bool first = true;
    QZ_StringSetIter m(monomers(c));
    while (m.Next())
      if (const auto* segment = structure->SEGMON.FindElement(m.v()))
        polymer::gather(formed, first, segment->String());
    // The postfix count puts a comma before every name but the first: for A and B the text becomes
    // "A", "B" with count 2, which also selects the plural wording below.
    std::string named;
    int count = 0;
    QZ_StringSetIter s(segments(c));
    while (s.Next())
      if (!(formed >= s.v())) named += (count++ ? ", \"" : "\"") + std::string(s.v()) + "\"";
    if (count == 0) return "";
    return (count > 1 ? "the segments " + named + " are" : "the segment " + named + " is") +
           " formed by no monomer of the free-radical structure: no equation states " +
           (count > 1 ? "their" : "its") + " segment rates";
  });
}

}  // namespace

void declareAttributeRates(Program& p, const Indices& x) {
  const TextIndex r = x.r, m = x.m, n = x.n, other = x.x;
  const Expr CONR = member(&M::CONR), SMU1 = member(&M::SMU1), MU2 = member(&M::MU2);
  const SetSource ATTS = member(&M::ATTS).set();
  // An expression, not a value: it is built once and placed in the ZMOM, SMOM and TMOM balances,
  // and its sum binds r, m and n itself.
  const Expr transfer = radicalsMeetingMonomers(x, &M::K_CTM, &FR::CTMSET);

  // Names ZMOM's elements whatever the selection: without them the statement is skipped, recorded.
  p.eq("QZ_Eqn68", 165,
       attributeRate(ext(&M::RSCALAR, "ZMOM"), "ZMOM",
                     chainInitiation(x) + specialInitiation(x) + transfer -
                         sum({over(r, SET(TCSET)), over(m, SET(MONSET)), over(n, SET(MONSET))},
                             0.5 * ((at(&M::K_TC, r, n, m) * MU0(n)) * MU0(m)))));

  p.raw(reportSegmentsWithoutMonomer());
  // Chain initiation names its only code; without chain initiation the term is an empty sum, so the
  // segment flows keep their equations.
  p.loop(over(m, SET(MONSET)), [&] {
    // Both branches below state the same equation and differ only in the initiation term. The
    // outer loop has bound m, so the terms added here sum over the other indices and must not loop
    // over m again.
    const auto segmentFlow = [&](Expr initiation) {
      p.eq("QZ_Eqn69", 166,
           attributeRate(ext(&M::RSEG, segment(m), "SFLOW"), "SFLOW",
                         (initiation + specialInitiationOf(x, m)) + (entering(x, &M::K_CTM, &FR::CTMSET, m) +
                                                                     entering(x, &M::K_CP, &FR::CPSET, m))));
    };
    p.when(contains(SET(CISET), "CI"), [&] {
       segmentFlow((at(&M::K_CI, "CI", m) * CONR) * CONC(m));
     }).otherwise([&] { segmentFlow(chainInitiationOf(x, m)); });
  });

  // Each new chain adds 1 to this balance, as it does to ZMOM. Combination carries no factor:
  // joining lengths a and b raises the sum of squares by 2ab, and the half for pairs counted twice
  // cancels the 2.
  p.when(contains(ATTS, "SMOM"), [&] {
    p.eq("QZ_Eqn70", 167,
         attributeRate(ext(&M::RSCALAR, "SMOM"), "SMOM",
                       (chainInitiation(x) + specialInitiation(x)) +
                           ((transfer + propagationWithMoments(x)) +
                            (propagationPairs(x) +
                             sum({over(r, SET(TCSET)), over(m, SET(MONSET)), over(n, SET(MONSET))},
                                 (at(&M::K_TC, r, n, m) * FEG(m)) * ((FEG(n) * SMU1) * SMU1))))));
  });

  p.when(contains(ATTS, "TMOM"), [&] {
    const auto cpLoops = [&] {
      return std::vector<LoopSpec>{over(r, SET(CPSET)), over(m, SET(MONSET)), over(n, SET(MONSET))};
    };
    // The weights 1, 3 and 3 follow from (k + 1)³ − k³ = 1 + 3k + 3k²: growing from 4 to 5 adds 1
    // + 12 + 48 = 61, which is 125 − 64.
    const Expr propagation = sum(cpLoops(), (at(&M::K_CP, r, n, m) * CONC(m)) *
                                                ((MU0(n) + 3 * (MU2 * FEG(n))) + 3 * (MU1(m) * FEG(n))));
    std::vector<LoopSpec> pairs = cpLoops();
    // Must come last, because its set depends on the m bound by an earlier loop. The sum above
    // already holds the MU1(m) term, so m is left out here: with monomers A, B and C and m = A,
    // other runs over B and C; with a single monomer the sum is empty.
    pairs.push_back(over(other, without(SET(MONSET), singleton(m))));
    const Expr others = sum(pairs, 3 * ((at(&M::K_CP, r, n, m) * CONC(m)) * (MU1(other) * FEG(n))));
    // Joining lengths a and b raises the sum of cubes by 3ab(a + b). Halved for pairs counted
    // twice and summed over both orders, this leaves 3ab², hence SMU1 times MU2.
    const Expr combination = sum({over(r, SET(TCSET)), over(m, SET(MONSET)), over(n, SET(MONSET))},
                                 3 * ((at(&M::K_TC, r, n, m) * FEG(m)) * ((FEG(n) * SMU1) * MU2)));
    p.eq("QZ_Eqn71", 168,
         attributeRate(ext(&M::RSCALAR, "TMOM"), "TMOM",
                       (chainInitiation(x) + specialInitiation(x)) +
                           ((transfer + propagation) + (others + combination))));
  });

  // K_CTP is looked up with the radical's monomer m before n, whereas K_CP and K_TC above take n
  // before m; swapping the keys would pick another pair's constant.
  p.when(contains(ATTS, "LCB"), [&] {
    p.eq("QZ_Eqn72", 169,
         attributeRate(ext(&M::RSCALAR, "LCB"), "LCB",
                       sum({over(r, SET(CTPSET)), over(m, SET(MONSET)), over(n, SET(MONSET))},
                           (at(&M::K_CTP, r, m, n) * MU0(m)) * at(&M::LAM1, n))));
  });
  p.when(contains(ATTS, "SCB"), [&] {
    p.eq("QZ_Eqn73", 170,
         attributeRate(ext(&M::RSCALAR, "SCB"), "SCB",
                       sum({over(r, SET(SCBSET)), over(m, SET(MONSET)), over(n, SET(MONSET))},
                           at(&M::K_SCB, r, m, n) * MU0(m))));
  });
}

void declareDistribution(Program& p, const Indices& x) {
  const TextIndex r = x.r, m = x.m, n = x.n;
  // Each equation states its own propagation sum.
  const auto propagation = [&] { return partnersOfRadicals(x, &M::K_CP, &FR::CPSET, n, &FR::MONSET); };
  // The constant's type is left open so that one lambda serves both K_TD and K_TC. Unlike the ZMOM
  // balance, it applies no factor 0.5.
  const auto endsOf = [&](auto constant, QZ_STRINGSET FR::*codes) {
    return sum({over(r, frSet(codes)), over(m, SET(MONSET)), over(n, SET(MONSET))},
               (at(constant, r, n, m) * MU0(m)) * MU0(n));
  };
  // Unless the option is "On", neither equation is declared. The factor 10000 stands on both sides
  // and only scales the residual: with a propagation sum of 1000 and chain-ending terms totalling
  // 2, both sides equal 20 at TAU = 0.002.
  p.when(equals(member(&M::DISTRIBUTION).global(), "On"), [&] {
    p.eq("QZ_Eqn75", 172,
         10000.0 * Expr(external(&M::TAU)) -
             (10000.0 / propagation()) *
                 ((endsOf(&M::K_TD, &FR::TDSET) +
                   partnersOfRadicals(x, &M::K_CTM, &FR::CTMSET, n, &FR::MONSET)) +
                  ((partnersOfRadicals(x, &M::K_CTA, &FR::CTASET, x.a, &FR::AGSET) +
                    partnersOfRadicals(x, &M::K_CTS, &FR::CTSSET, x.s, &FR::SOLSET)) +
                   (partnersOfRadicals(x, &M::K_CX, &FR::CXSET, x.h, &FR::INHSET) + scission(x)))));
    // Combination is left out of TAU and counted here alone, over the same propagation sum.
    p.eq("QZ_Eqn76", 172,
         10000.0 * Expr(external(&M::BETA)) - (10000.0 / propagation()) * endsOf(&M::K_TC, &FR::TCSET));
  });
}

#undef SET

}  // namespace frmech2_equations
