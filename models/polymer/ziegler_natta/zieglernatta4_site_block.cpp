// The per-site block of the Ziegler-Natta kinetics, QZ_Eqn86 to QZ_Eqn100 in one loop over the sites
// (chain-end loss, live moments, segment flows, end-group fractions, site moments and attributes,
// TAU), then the terminal double bonds (QZ_Eqn101 to QZ_Eqn103) and the mass rates RI (QZ_Eqn104).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "models/polymer/ziegler_natta/zieglernatta4_equations.h"
#include "models/polymer/ziegler_natta/zieglernatta4_reports.h"

namespace zieglernatta4_equations {

using namespace decl;

namespace {

// The loop indices of the block: m the monomer of the site loop, y its polymer; j, k, n further
// monomers or partners, g a segment, w a polymer, e a segment of SEGMENTS, a an attribute name, u a
// second site.
struct SiteIndices {
  explicit SiteIndices(Program& p, const Indices& x)
      : r(x.r),
        s(x.s),
        i(x.i),
        m(p.textIndex()),
        y(p.textIndex()),
        j(p.textIndex()),
        k(p.textIndex()),
        n(p.textIndex()),
        g(p.textIndex()),
        w(p.textIndex()),
        e(p.textIndex()),
        a(p.textIndex()),
        u(p.intIndex()) {}
  TextIndex r;
  IntIndex s;
  TextIndex i, m, y, j, k, n, g, w, e, a;
  IntIndex u;
};

// One rate-term family (zieglernatta4_site_families.def): the code set, the partner set (null for
// none), the partner's loop outside the chain end's, and its elements for a chain end j and partner k.
struct SiteFamily {
  using Element = std::function<Expr(TextIndex, TextIndex)>;
  QZ_STRINGSET ZN::*codes;
  QZ_STRINGSET ZN::*partner;
  Element order;  // none without a partner
  bool partnerFirst;
  Element constant, fraction;  // fraction: none for a code without one
};

Expr mu0(TextIndex j, IntIndex s) { return at(&M::MU0, j, s); }
Expr mu1(TextIndex j, IntIndex s) { return at(&M::MU1, j, s); }
Expr feg(TextIndex j, IntIndex s) { return at(&M::FEG, j, s); }
Expr scale(const char* attribute) { return at(&M::POLSCALES, attribute); }
Expr conc(TextIndex i) { return at(&M::CONC, i); }
Expr mws(TextIndex i) { return external(&M::MWS).at(i); }
// The mass concentration of a polymer.
Expr massOf(TextIndex y) { return conc(y) * mws(y); }
template <class... Keys>
Expr siteAttribute(Keys... keys) {
  return external(&M::POLSITE).at(keys...);
}
template <class... Keys>
Expr siteRate(Keys... keys) {
  return external(&M::RSITE).at(keys...);
}
template <class... Keys>
Expr segmentAttribute(Keys... keys) {
  return external(&M::POLSITESEG).at(keys...);
}
template <class... Keys>
Expr segmentRate(Keys... keys) {
  return external(&M::RSITESEG).at(keys...);
}
// The segment that monomer m forms, read when the statement runs.
Ref<QZ_COMPONENTS> segmentOf(TextIndex m) { return zn().at(&ZN::SEGMON, m); }
SetSource monomers() { return znSet(&ZN::MONSET); }
// 0.001 · rate = 0.001 / POLSCALES(attribute) · sum.
Expr scaledRate(Expr rate, const char* attribute, Expr sum) {
  return 0.001 * std::move(rate) - (0.001 / scale(attribute)) * std::move(sum);
}

// The families, built for the block's indices.
std::vector<std::pair<std::string, SiteFamily>> siteFamilies(const SiteIndices& x) {
  std::vector<std::pair<std::string, SiteFamily>> out;
  const TextIndex r = x.r;
  const IntIndex s = x.s;
#define ZN4_KEYS(...) __VA_OPT__(, __VA_ARGS__)
#define ZN4_OF(array, code, keys)                                   \
  [=]([[maybe_unused]] TextIndex j, [[maybe_unused]] TextIndex k) { \
    return Expr(array(code, r, s ZN4_KEYS keys));                   \
  }
#define ZN4_CONSTANT(code, ...) at(&M::K_##code, __VA_ARGS__)
#define ZN4_ORDER(code, ...) zn().at(&ZN::ORD_##code, __VA_ARGS__)
#define ZN4_FRACTION(code, ...) zn().at(&ZN::TDBF_##code, __VA_ARGS__)
#define ZN4_FRACTION_NO(code, keys) nullptr
#define ZN4_FRACTION_YES(code, keys) ZN4_OF(ZN4_FRACTION, code, keys)
#define ZN4_PARTNER(set, code, keys) &ZN::set, ZN4_OF(ZN4_ORDER, code, keys)
#define ZN4_PARTNER_NONE(code, keys) nullptr, nullptr
#define ZN4_PARTNER_H2SET(code, keys) ZN4_PARTNER(H2SET, code, keys)
#define ZN4_PARTNER_COCATSET(code, keys) ZN4_PARTNER(COCATSET, code, keys)
#define ZN4_PARTNER_SOLSET(code, keys) ZN4_PARTNER(SOLSET, code, keys)
#define ZN4_PARTNER_AGSET(code, keys) ZN4_PARTNER(AGSET, code, keys)
#define ZN4_PARTNER_DONSET(code, keys) ZN4_PARTNER(DONSET, code, keys)
#define ZN4_PARTNER_POISET(code, keys) ZN4_PARTNER(POISET, code, keys)
#define ZN4_PARTNER_MONSET(code, keys) ZN4_PARTNER(MONSET, code, keys)
#define ZN4_FAMILY(code, codeSet, partner, keys, partnerFirst, fraction)                          \
  out.push_back({#code, SiteFamily{&ZN::codeSet, ZN4_PARTNER_##partner(code, keys), partnerFirst, \
                                   ZN4_OF(ZN4_CONSTANT, code, keys), ZN4_FRACTION_##fraction(code, keys)}});
#include "models/polymer/ziegler_natta/zieglernatta4_site_families.def"
#undef ZN4_FAMILY
#undef ZN4_PARTNER_MONSET
#undef ZN4_PARTNER_POISET
#undef ZN4_PARTNER_DONSET
#undef ZN4_PARTNER_AGSET
#undef ZN4_PARTNER_SOLSET
#undef ZN4_PARTNER_COCATSET
#undef ZN4_PARTNER_H2SET
#undef ZN4_PARTNER_NONE
#undef ZN4_PARTNER
#undef ZN4_FRACTION_YES
#undef ZN4_FRACTION_NO
#undef ZN4_FRACTION
#undef ZN4_ORDER
#undef ZN4_CONSTANT
#undef ZN4_OF
#undef ZN4_KEYS
  return out;
}

SiteFamily family(const SiteIndices& x, const std::string& code) {
  for (auto& [name, f] : siteFamilies(x))
    if (name == code) return f;
  throw DeclarationError("no rate-term family " + code);
}

// How a family's summand reads.
enum class Summand {
  Frequency,  // K · CONC(k) ^ ORD, or K alone: the chain end j is the equation's
  Rate,       // (K · MU0(j, s)) · CONC(k) ^ ORD, or K · MU0(j, s)
  Weighted,   // (TDBF · K) · (MU0(j, s) · CONC(k) ^ ORD), or (TDBF · K) · MU0(j, s)
};

// A family's sum over its code set, then its partner and chain-end loops in the family's order (or
// the chain end first when chainEndFirst).
Expr familySum(const SiteIndices& x, const std::string& code, Summand form, bool chainEndFirst = false) {
  const SiteFamily f = family(x, code);
  const TextIndex j = form == Summand::Frequency ? x.m : x.j;
  const Expr K = f.constant(j, x.k);
  Expr summand = K;
  if (f.partner) {
    const Expr power = pow(conc(x.k), f.order(j, x.k));
    summand = form == Summand::Frequency ? K * power
              : form == Summand::Rate    ? (K * mu0(j, x.s)) * power
                                         : (f.fraction(j, x.k) * K) * (mu0(j, x.s) * power);
  } else if (form != Summand::Frequency) {
    summand = form == Summand::Rate ? K * mu0(j, x.s) : (f.fraction(j, x.k) * K) * mu0(j, x.s);
  }
  std::vector<LoopSpec> loops{over(x.r, znSet(f.codes))};
  const LoopSpec partner = f.partner ? over(x.k, znSet(f.partner)) : LoopSpec{};
  if (form == Summand::Frequency) {
    if (f.partner) loops.push_back(partner);
  } else if (!f.partner) {
    loops.push_back(over(j, monomers()));
  } else if (f.partnerFirst && !chainEndFirst) {
    loops.push_back(partner);
    loops.push_back(over(j, monomers()));
  } else {
    loops.push_back(over(j, monomers()));
    loops.push_back(partner);
  }
  return sum(std::move(loops), std::move(summand));
}

// Chain initiation with monomer m: K_CI · SUMCVS · CONC(m) ^ ORD_CI, over the code set.
Expr initiationTerm(const SiteIndices& x, TextIndex m) {
  return (at(&M::K_CI, x.r, x.s, m) * at(&M::SUMCVS, x.s)) * pow(conc(m), zn().at(&ZN::ORD_CI, x.r, x.s, m));
}
Expr initiationOf(const SiteIndices& x, TextIndex m) {
  return sum({over(x.r, znSet(&ZN::CISET))}, initiationTerm(x, m));
}
Expr initiationAll(const SiteIndices& x) {
  return sum({over(x.r, znSet(&ZN::CISET)), over(x.j, monomers())}, initiationTerm(x, x.j));
}
// Growth by the chain end n with monomer m (CTM or CP): (K(r, s, n, m) · MU0(n, s)) · CONC(m) ^ ORD.
template <class K, class O>
Expr growthTerm(const SiteIndices& x, K M::*constant, O ZN::*order, TextIndex n, TextIndex m) {
  return (at(constant, x.r, x.s, n, m) * mu0(n, x.s)) * pow(conc(m), zn().at(order, x.r, x.s, n, m));
}
// The same summed over the chain ends n, for monomer m.
template <class K, class O>
Expr growthInto(const SiteIndices& x, QZ_STRINGSET ZN::*codes, K M::*constant, O ZN::*order, TextIndex m) {
  return sum({over(x.r, znSet(codes)), over(x.n, monomers())}, growthTerm(x, constant, order, x.n, m));
}
// Transfer to monomer over every pair: r, the monomer that reacts, the chain end.
Expr transferAll(const SiteIndices& x) {
  return sum({over(x.r, znSet(&ZN::CTMSET)), over(x.k, monomers()), over(x.j, monomers())},
             growthTerm(x, &M::K_CTM, &ZN::ORD_CTM, x.j, x.k));
}
// The terminal-double-bond rate constants over r, the chain end and the segment, times factor(j).
Expr tdbSum(const SiteIndices& x, const std::function<Expr(TextIndex)>& factor) {
  return sum({over(x.r, znSet(&ZN::TDBSET)), over(x.j, monomers()), over(x.g, znSet(&ZN::TDBSEG))},
             at(&M::K_TDB, x.r, x.s, x.j, x.g) * factor(x.j));
}
// Propagation: K_CP(r, s, j, k) · CONC(k) ^ ORD_CP.
Expr propagation(const SiteIndices& x, TextIndex j, TextIndex k) {
  return at(&M::K_CP, x.r, x.s, j, k) * pow(conc(k), zn().at(&ZN::ORD_CP, x.r, x.s, j, k));
}
std::vector<LoopSpec> propagationLoops(const SiteIndices& x) {
  return {over(x.r, znSet(&ZN::CPSET)), over(x.k, monomers()), over(x.j, monomers())};
}
// Long-chain branching: live chains taking up terminal double bonds of segment g (T8 of QZ_Eqn103).
Expr branching(const SiteIndices& x) {
  const Expr base = (segmentAttribute(x.g, x.s, "SSFLOW") * scale("SSFLOW")) * massOf(x.w);
  return sum({over(x.r, znSet(&ZN::TDBSET)), over(x.j, monomers()), over(x.g, znSet(&ZN::TDBSEG)),
              over(x.w, member(&M::POLYMER).set())},
             (at(&M::K_TDB, x.r, x.s, x.j, x.g) * mu0(x.j, x.s)) *
                 pow(base, zn().at(&ZN::ORD_TDB, x.r, x.s, x.j, x.g)));
}
// Sum of a site attribute over every site.
Expr overSites(const SiteIndices& x, const char* attribute) {
  return sum({over(x.u, sites())}, siteAttribute(x.u, attribute));
}
// "SSFLOW" of every segment of SEGMENTS at every site.
Expr segmentFlowAll(const SiteIndices& x) {
  return sum({over(x.e, member(&M::SEGMENTS).set()), over(x.u, sites())},
             segmentAttribute(x.e, x.u, "SSFLOW"));
}

// A terminal-double-bond segment while "TDB-POLY" is "No" leaves its site-segment rates and FTDBS
// without an equation: registration says so once; emission states the same nothing.
RawStatement reportUnusedDoubleBond() {
  const SetSource segments = znSet(&ZN::TDBSEG), codes = znSet(&ZN::TDBSET);
  return reportAtRegistration("TDB", [segments, codes](const Context& c) -> std::string {
    const VXValue held = segments(c);
    if (held.SetSize() == 0 || codes(c).SetSize() != 0) return "";
    // The segment by its own name, in the set the kinetics read (which TDB makes, or a user gives).
    return "a terminal-double-bond segment with \"TDB-POLY\" at \"No\": its site-segment rates and FTDBS "
           "have no equation; TDBSEG holds " + held.Describe() +
           ": set REACTION(\"TDB-POLY\") to \"Yes\", or leave TDB and TDBSEG empty";
  });
}

// The site third moment reads the live second moment of its site: "STMOM" without "LSSMOM" leaves
// its rate without an equation. Registration says so once; the rows stay as stated.
RawStatement reportThirdMomentWithoutLiveSecond() {
  const SetSource attributes = member(&M::SITEATTS).set(), siteSet = sites();
  return reportAtRegistration("STMOM", [attributes, siteSet](const Context& c) -> std::string {
    const auto selected = attributes(c);
    if (!(selected >= "STMOM") || selected >= "LSSMOM" || siteSet(c).SetSize() == 0) return "";
    return "the site attribute \"STMOM\" is selected but \"LSSMOM\" is not: the third moment's equation "
           "reads the live second moment, so no equation states the site rates of \"STMOM\"";
  });
}

void declareMonomerEquations(Program& p, const SiteIndices& x) {
  const TextIndex m = x.m, y = x.y;
  const IntIndex s = x.s;
  const auto segment = segmentOf(m);
  const auto freq = [&](const char* code) { return familySum(x, code, Summand::Frequency); };
  const Expr alpha = at(&M::ALPHA, m, s);
  const Expr gain = (initiationOf(x, m) + growthInto(x, &ZN::CTMSET, &M::K_CTM, &ZN::ORD_CTM, m)) +
                    growthInto(x, &ZN::CPSET, &M::K_CP, &ZN::ORD_CP, m);
  p.loop(over(m, monomers()), [&] {
    eq(p, 86,
       0.001 * alpha -
           0.001 * ((freq("SDC") + freq("SDE")) +
                    ((freq("SDH") + freq("SDP")) +
                     ((freq("SDM") + freq("SSD")) +
                      ((freq("CTH") + freq("CTC")) +
                       ((freq("CTS") + freq("CTA")) + ((freq("CTE") + freq("CTM")) + freq("SCT"))))))));
    p.loop(over(y, member(&M::POLYMER).set()), [&] {
      eq(p, 87, mu0(m, s) / scale("LSEFLOW") - segmentAttribute(segment, s, "LSEFLOW") * conc(y) * mws(y));
    });
    const Expr loss = sum({over(x.r, znSet(&ZN::CPSET)), over(x.n, monomers())},
                          growthTerm(x, &M::K_CP, &ZN::ORD_CP, m, x.n));
    eq(p, 88, scaledRate(segmentRate(segment, s, "LSEFLOW"), "LSEFLOW", (gain - loss) - alpha * mu0(m, s)));
    p.loop(over(y, member(&M::POLYMER).set()), [&] {
      eq(p, 89, mu1(m, s) / scale("LSSFLOW") - segmentAttribute(segment, s, "LSSFLOW") * conc(y) * mws(y));
    });
    p.loop(over(y, member(&M::POLYMER).set()), [&] {
      const Expr ended = sum({over(x.n, monomers())}, (at(&M::ALPHA, x.n, s) * feg(x.n, s)) * mu1(m, s));
      const Expr bulk = sum({over(x.u, sites())}, segmentAttribute(segment, x.u, "SSFLOW"));
      const Expr uptake = (tdbSum(x, [&](TextIndex j) { return mu0(j, s); }) * member(&M::FTDBS)) *
                          ((bulk * scale("SSFLOW")) * massOf(y));
      eq(p, 90, scaledRate(segmentRate(segment, s, "LSSFLOW"), "LSSFLOW", (gain - ended) + uptake));
    });
    eq(p, 91, scaledRate(segmentRate(segment, s, "SSFLOW"), "SSFLOW", gain));
  });
  p.loop(over(m, intersect(monomers(), monomers())),
         [&] { eq(p, 92, feg(m, s) - mu0(m, s) / (1e-12 + sum({over(x.n, monomers())}, mu0(x.n, s)))); });
}

void declareSiteMoments(Program& p, const SiteIndices& x) {
  const TextIndex y = x.y, j = x.j, k = x.k;
  const IntIndex s = x.s;
  const SetSource polymers = member(&M::POLYMER).set();
  const SetSource siteAtts = member(&M::SITEATTS).set();
  const Expr ftdbs = member(&M::FTDBS);
  const Expr created = initiationAll(x) + transferAll(x);
  // The live second moment. The site moment summed over the sites is "SSMOM": no site attribute
  // "SMOM" exists to be selected, and without it the equation would never be stated.
  p.when(contains(siteAtts, "LSSMOM"), [&] {
    p.loop(over(y, polymers), [&] {
      const Expr grown =
          sum(propagationLoops(x), propagation(x, j, k) * (mu0(j, s) + 2 * (mu1(k, s) * feg(j, s))));
      std::vector<LoopSpec> pairs = propagationLoops(x);
      pairs.push_back(over(x.n, without(monomers(), singleton(k))));
      const Expr paired = sum(std::move(pairs), (propagation(x, j, k) * (mu1(x.n, s) * feg(j, s))) +
                                                    (propagation(x, j, x.n) * (mu1(k, s) * feg(j, s))));
      const Expr lost = sum({over(j, monomers())}, at(&M::ALPHA, j, s) * feg(j, s));
      const Expr liveFirst = sum({over(x.n, monomers())}, mu1(x.n, s));
      const Expr bulkFlow =
          sum({over(x.n, monomers()), over(x.u, sites())}, segmentAttribute(segmentOf(x.n), x.u, "SSFLOW"));
      const Expr uptake =
          sum({over(x.r, znSet(&ZN::TDBSET)), over(j, monomers()), over(x.g, znSet(&ZN::TDBSEG)),
               over(x.w, polymers)},
              (at(&M::K_TDB, x.r, s, j, x.g) * ftdbs) *
                  (massOf(x.w) * (((mu0(j, s) * overSites(x, "SSMOM")) * scale("SSMOM")) +
                                  2 * ((liveFirst * feg(j, s)) * (bulkFlow * scale("SSFLOW"))))));
      eq(p, 93,
         scaledRate(siteRate(s, "LSSMOM"), "LSSMOM",
                    ((created + (grown + paired)) -
                     ((lost * siteAttribute(s, "LSSMOM")) * ((scale("LSSMOM") * conc(y)) * mws(y)))) +
                        uptake));
    });
  });
  p.loop(over(y, polymers), [&] {
    const Expr uptake = tdbSum(x, [&](TextIndex e) { return mu0(e, s); });
    eq(p, 94,
       scaledRate(siteRate(s, "SZMOM"), "SZMOM",
                  created - ((uptake * ftdbs) * ((overSites(x, "SZMOM") * scale("SZMOM")) * massOf(y)))));
  });
  p.loop(over(y, polymers), [&] {
    const Expr grown = sum(propagationLoops(x), (at(&M::K_CP, x.r, s, j, k) * mu0(j, s)) *
                                                    pow(conc(k), zn().at(&ZN::ORD_CP, x.r, s, j, k)));
    std::vector<LoopSpec> all = propagationLoops(x);
    all.push_back(over(x.n, monomers()));
    const Expr firstMoment =
        sum(std::move(all), 2 * ((at(&M::K_CP, x.r, s, j, k) * mu1(x.n, s)) *
                                 (feg(j, s) * pow(conc(k), zn().at(&ZN::ORD_CP, x.r, s, j, k)))));
    const Expr live = sum({over(x.e, member(&M::SEGMENTS).set())}, segmentAttribute(x.e, s, "LSSFLOW"));
    const Expr uptake =
        (tdbSum(x, [&](TextIndex e) { return feg(e, s); }) * ftdbs) *
        ((live * segmentFlowAll(x)) * ((scale("LSSFLOW") * scale("SZMOM")) * (massOf(y) * massOf(y))));
    eq(p, 95, scaledRate(siteRate(s, "SSMOM"), "SSMOM", created + ((grown + firstMoment) + 2 * uptake)));
  });
}

// The site attributes the selection names, and TAU.
void declareSiteAttributes(Program& p, const SiteIndices& x, const Condition& doubleBonds) {
  const TextIndex y = x.y, j = x.j, k = x.k;
  const IntIndex s = x.s;
  const SetSource polymers = member(&M::POLYMER).set();
  const SetSource siteAtts = member(&M::SITEATTS).set();
  p.when(contains(siteAtts, "STMOM"), [&] {
    p.loop(over(y, polymers), [&] {
      std::vector<LoopSpec> grownLoops = propagationLoops(x);
      grownLoops.push_back(over(x.w, polymers));
      const Expr grown = sum(
          std::move(grownLoops),
          propagation(x, j, k) *
              (mu0(j, s) + 3 * ((siteAttribute(s, "LSSMOM") * scale("LSSMOM")) * (massOf(x.w) * feg(j, s)))));
      std::vector<LoopSpec> all = propagationLoops(x);
      all.push_back(over(x.n, monomers()));
      const Expr firstMoment =
          sum(std::move(all), 3 * ((at(&M::K_CP, x.r, s, j, k) * mu1(x.n, s)) *
                                   (feg(j, s) * pow(conc(k), zn().at(&ZN::ORD_CP, x.r, s, j, k)))));
      const Expr live = sum({over(x.e, member(&M::SEGMENTS).set())}, segmentAttribute(x.e, s, "LSSFLOW"));
      const Expr uptake = (tdbSum(x, [&](TextIndex e) { return feg(e, s); }) * member(&M::FTDBS)) *
                          (((live * overSites(x, "SSMOM")) *
                            ((scale("LSSFLOW") * scale("SSMOM")) * (massOf(y) * massOf(y)))) +
                           ((siteAttribute(s, "LSSMOM") * scale("LSSMOM")) *
                            (massOf(y) * ((segmentFlowAll(x) * scale("SSFLOW")) * massOf(y)))));
      eq(p, 96,
         scaledRate(siteRate(s, "STMOM"), "STMOM",
                    (initiationAll(x) + transferAll(x)) + ((grown + firstMoment) + 3 * uptake)));
    });
  });
  p.when(contains(siteAtts, "SATFLOW"), [&] {
    eq(p, 97, scaledRate(siteRate(s, "SATFLOW"), "SATFLOW", familySum(x, "ATA", Summand::Rate)));
  });
  p.when(equals(member(&M::DISTRIBUTION).global(), "On"), [&] {
    const auto rate = [&](const char* code) { return familySum(x, code, Summand::Rate); };
    const Expr propagating = rate("CP");
    eq(p, 98,
       10000.0 * at(&M::TAU, s) -
           (10000.0 / (1e-10 + propagating)) *
               ((rate("CTH") + rate("CTC")) +
                ((rate("CTS") + rate("CTA")) +
                 ((rate("CTE") + rate("SCT")) +
                  ((rate("CTM") + rate("SDC")) +
                   ((rate("SDE") + rate("SDH")) + ((rate("SDP") + rate("SSD")) + rate("SDM"))))))));
  });
  p.when(contains(siteAtts, "SLCB"), [&] {
    p.when(doubleBonds, [&] {
       eq(p, 99, scaledRate(siteRate(s, "SLCB"), "SLCB", branching(x)));
     }).otherwise([&] { eq(p, 100, single(siteRate(s, "SLCB"))); });
  });
}

void declareDoubleBonds(Program& p, const SiteIndices& x) {
  const IntIndex s = x.s;
  const TextIndex g = x.g;
  eq(p, 101,
     member(&M::FTDBS) -
         ((sum({over(x.e, znSet(&ZN::TDBSEG)), over(x.u, sites())}, segmentAttribute(x.e, x.u, "SSFLOW")) *
           scale("SSFLOW")) /
          (overSites(x, "SZMOM") * scale("SZMOM"))));
  p.loop({over(g, znSet(&ZN::TDBSEG)), over(s, sites()),
          over(x.a, removing(member(&M::SITESEGATTS).set(), "SSFLOW"))},
         [&] { eq(p, 102, single(segmentRate(g, s, x.a))); });
  // Only the left side reads the segment; the uptake runs over every double-bond segment of its own.
  p.loop({over(s, sites()), over(x.e, znSet(&ZN::TDBSEG))}, [&] {
    const auto formed = [&](const char* code) { return familySum(x, code, Summand::Weighted, true); };
    eq(p, 103,
       scaledRate(segmentRate(x.e, s, "SSFLOW"), "SSFLOW",
                  ((formed("CTH") + formed("CTC")) +
                   ((formed("CTS") + formed("CTA")) + ((formed("CTE") + formed("SCT")) + formed("CTM")))) -
                      branching(x)));
  });
}

}  // namespace

void declareSiteBlock(Program& p, const Indices& indices) {
  const SiteIndices x(p, indices);
  // Both sets hold an element; the codes are read only when a segment is there.
  const Condition doubleBonds = notEmpty(znSet(&ZN::TDBSEG)) && notEmpty(znSet(&ZN::TDBSET));
  p.loop(over(x.s, sites()), [&] {
    declareMonomerEquations(p, x);
    declareSiteMoments(p, x);
    declareSiteAttributes(p, x, doubleBonds);
  });
  p.when(doubleBonds, [&] { declareDoubleBonds(p, x); });
  p.raw(reportUnusedDoubleBond());
  p.raw(reportThirdMomentWithoutLiveSecond());
  p.loop(over(x.i, components()),
         [&] { eq(p, 104, external(&M::RI).at(x.i) - at(&M::RATES, x.i) * mws(x.i)); });
}

}  // namespace zieglernatta4_equations
