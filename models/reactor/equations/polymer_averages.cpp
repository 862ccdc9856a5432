// With catalyst sites: the site and catalyst attributes handed to every outlet that carries polymer
// and the moments scaled from the site attributes summed over the sites. For every polymer reactor:
// the number- and weight-average degrees of polymerisation and the polydispersity index.
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

using E = QZ_MATERIALPORTRP;

// The four families of connection k, one after the other, each over what the connection and the
// reactor both hold (the connection's set first).
template <class P>
void outletSiteAttributes(Program& p, P R::*multiport, TextIndex k, IntIndex i, TextIndex s, TextIndex a,
                          const char* const (&names)[4]) {
  const auto outlet = connection(multiport, k);
  auto shared = [&](auto portSet, auto reactorSet) {
    return intersect(setOf(outlet, portSet), setOf(reactorSet));
  };
  const SetSource sites = shared(&E::SITES, &R::SITES);
  p.loop({over(i, sites), over(a, shared(&E::SITEATTS, &R::SITEATTS))},
         [&] { p.eq(names[0], kPolymerGroup, outlet.at(&E::POLSITE, i, a) - at(&R::POLSITE, i, a)); });
  p.loop({over(s, shared(&E::SEGMENTS, &R::SEGMENTS)), over(i, sites),
          over(a, shared(&E::SITESEGATTS, &R::SITESEGATTS))},
         [&] {
           p.eq(names[1], kPolymerGroup, outlet.at(&E::POLSITESEG, s, i, a) - at(&R::POLSITESEG, s, i, a));
         });
  p.loop(over(a, shared(&E::CATATTS, &R::CATATTS)),
         [&] { p.eq(names[2], kPolymerGroup, outlet.at(&E::CATSCALAR, a) - at(&R::CATSCALAR, a)); });
  p.loop({over(i, sites), over(a, shared(&E::CATSITEATTS, &R::CATSITEATTS))},
         [&] { p.eq(names[3], kPolymerGroup, outlet.at(&E::CATSITE, i, a) - at(&R::CATSITE, i, a)); });
}

}  // namespace

void declareOutletSiteAttributes(Program& p) {
  const TextIndex k = p.textIndex(), s = p.textIndex(), a = p.textIndex();
  const IntIndex i = p.intIndex();
  p.loop(over(k, connectionSet(&R::OUT_P)), [&] {
    p.when(carriesPolymer(k), [&] {
      outletSiteAttributes(p, &R::OUT_P, k, i, s, a,
                           {"QZ_Eqn1133", "QZ_Eqn1134", "QZ_Eqn1135", "QZ_Eqn1136"});
    });
  });
  p.loop(over(k, connectionSet(&R::OUT_L)), [&] {
    outletSiteAttributes(p, &R::OUT_L, k, i, s, a, {"QZ_Eqn1137", "QZ_Eqn1138", "QZ_Eqn1139", "QZ_Eqn1140"});
  });
  p.when(is(&R::DISENGSWT, "Yes"), [&] {
    p.loop(over(k, connectionSet(&R::OUT_V)), [&] {
      outletSiteAttributes(p, &R::OUT_V, k, i, s, a,
                           {"QZ_Eqn1141", "QZ_Eqn1142", "QZ_Eqn1143", "QZ_Eqn1144"});
    });
  });

  // "SZMOM" and "SSFLOW" are named without a test that the attribute sets hold them: a missing element
  // skips its statement, and the host records the miss.
  const SetSource sites = setOf(&R::SITES);
  p.eq("QZ_Eqn1145", kPolymerGroup,
       (0.001 * m(&R::ZMOMC)) / at(&R::POLSCALES, "SZMOM") -
           sum({over(i, sites)}, at(&R::POLSITE, i, "SZMOM")));
  p.loop(over(s, setOf(&R::SEGMENTS)), [&] {
    p.eq("QZ_Eqn1146", kPolymerGroup,
         (0.001 * at(&R::SFLOWC, s)) / at(&R::POLSCALES, "SSFLOW") -
             sum({over(i, sites)}, at(&R::POLSITESEG, s, i, "SSFLOW")));
  });
  p.when(contains(setOf(&R::SITEATTS), "SSMOM"), [&] {
    p.eq("QZ_Eqn1147", kPolymerGroup,
         m(&R::SMOMC) / at(&R::POLSCALES, "SSMOM") - sum({over(i, sites)}, at(&R::POLSITE, i, "SSMOM")));
  });
}

void declarePolymerAverages(Program& p) {
  const TextIndex s = p.textIndex();
  const Expr DPN = m(&R::DPN), DPW = m(&R::DPW), ZMOMC = m(&R::ZMOMC), SMOMC = m(&R::SMOMC);
  const Expr segmentMass = sum({over(s, setOf(&R::SEGMENTS))}, at(&R::SFLOWC, s));
  p.eq("QZ_Eqn1148", kPolymerGroup, 0.001 * DPN - (0.001 * segmentMass) / (1e-10 + ZMOMC));
  p.when(contains(setOf(&R::ATTS), "SMOM") || contains(setOf(&R::SITEATTS), "SSMOM"), [&] {
     p.eq("QZ_Eqn1149", kPolymerGroup, 0.001 * DPW - SMOMC / (1e-10 + segmentMass));
     p.eq("QZ_Eqn1150", kPolymerGroup, 0.001 * (m(&R::PDI) * DPN) - 0.001 * DPW);
   }).otherwise([&] { p.eq("QZ_Eqn1151", kPolymerGroup, single(SMOMC)); });
}

}  // namespace vorta3::reactor_equations
