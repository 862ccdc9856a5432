// The attributes of a catalyst carried through a reactor without polymer: the holdups' balances (or
// the attributes of the catalyst feeds at initialisation), the holdups themselves, and the outlets'
// attributes where the outlet can carry catalyst.
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

// The loop indices shared by the functions below. An expression built on one of them takes its
// value from whichever loop or sum binds that same index, so a helper and its caller must use the
// same instance.
struct CatalystIndices {
  IntIndex i;
  TextIndex a, c, k;
};

// The attribute carried in with the catalyst mass of every catalyst feed.
template <class E>
Expr carriedIn(const CatalystIndices& x, const Ref<E>& attribute) {
  const Ref<Port> feed = connection(&R::IN_F, x.k);
  // The sum binds x.k and x.c itself, so an attribute addressed through x.k is read from each feed
  // in turn, while its site and attribute indices stay open for the caller's loop. A feed with F =
  // 10, Z = 0.2, MWS = 50 and attribute 0.1 adds 10 * 0.2 * 50 * 0.1 = 10.
  return sum({over(x.k, m(&R::CATALYSTCONS).set()), over(x.c, m(&R::CATALYST).set())},
             ((feed->*&QZ_MAINPORT::F) * feed.at(&QZ_MAINPORT::Z, x.c)) * (at(&R::MWS, x.c) * attribute));
}

void balancesOrFeeds(Program& p, const CatalystIndices& x) {
  const IntIndex i = x.i;
  const TextIndex a = x.a, k = x.k;
  const SetSource SITES = m(&R::SITES).set(), CATSITEATTS = m(&R::CATSITEATTS).set(),
                  CATATTS = m(&R::CATATTS).set(), CATALYSTCONS = m(&R::CATALYSTCONS).set();
  const Expr RATE_CAT_OUT = m(&R::RATE_CAT_OUT);
  const Ref<Port> feed = connection(&R::IN_F, k);
  // These four only build references on the open indices; i, a and, for the feed ones, k must be
  // bound where they are used.
  auto site = [&] { return at(&R::CATSITE, i, a); };
  auto scalar = [&] { return at(&R::CATSCALAR, a); };
  auto feedSite = [&] { return feed.at(&QZ_MATERIALPORTRP::CATSITE, i, a); };
  auto feedScalar = [&] { return feed.at(&QZ_MATERIALPORTRP::CATSCALAR, a); };
  // The first case is the dynamic balance. The other two replace it at initialisation, and since
  // the caller has already excluded an empty CATALYSTCONS, the last one means two or more catalyst
  // feeds.
  p.when(is(&R::INIT, "No"),
         [&] {
           p.loop({over(i, SITES), over(a, CATSITEATTS)}, [&] {
             // Accumulation plus outflow minus inflow. The factor brings the derivative to the
             // time basis of the rates: a TIMESCALER of 3600 gives 1, a TIMESCALER of 1 gives
             // 3600.
             p.eq("QZ_Eqn958", 347,
                  at(&R::MCATSITE, i, a).der() * (3600 / m(&R::TIMESCALER)) +
                      (RATE_CAT_OUT * site() - carriedIn(x, feedSite())));
           });
           p.loop(over(a, CATATTS), [&] {
             p.eq("QZ_Eqn959", 347,
                  at(&R::MCATSCALAR, a).der() * (3600 / m(&R::TIMESCALER)) +
                      (RATE_CAT_OUT * scalar() - carriedIn(x, feedScalar())));
           });
         })
      .elseIf(sizeOf(CATALYSTCONS) == 1,
              [&] {
                // The set has one element here; the loop serves to bind k to that feed's name. The
                // attributes are equated directly, so no flow enters these equations.
                p.loop(over(k, CATALYSTCONS), [&] {
                  p.loop({over(i, intersect(SITES, (feed->*&QZ_MATERIALPORTRP::SITES).set())),
                          over(a, intersect(CATSITEATTS, (feed->*&QZ_MATERIALPORTRP::CATSITEATTS).set()))},
                         [&] { p.eq("QZ_Eqn960", 347, site() - feedSite()); });
                  p.loop(over(a, intersect(CATATTS, (feed->*&QZ_MATERIALPORTRP::CATATTS).set())),
                         [&] { p.eq("QZ_Eqn961", 347, scalar() - feedScalar()); });
                });
              })
      .otherwise([&] {
        // The steady mix of the feeds: catalyst masses 1 and 3 with attributes 0.2 and 0.6 carry
        // in 2.0, and with RATE_CAT_OUT = 4 the reactor's attribute is 0.5.
        p.loop({over(i, SITES), over(a, CATSITEATTS)},
               [&] { p.eq("QZ_Eqn962", 347, carriedIn(x, feedSite()) - RATE_CAT_OUT * site()); });
        p.loop(over(a, CATATTS),
               [&] { p.eq("QZ_Eqn963", 347, carriedIn(x, feedScalar()) - RATE_CAT_OUT * scalar()); });
      });
}

// Ties the holdups that the dynamic balances differentiate to the attributes that the outflow
// terms and outlets use: attribute 0.1, MC = 2 and MWS = 50 give a holdup of 10.
void holdups(Program& p, const CatalystIndices& x) {
  const IntIndex i = x.i;
  const TextIndex a = x.a, c = x.c;
  const SetSource CATALYST = m(&R::CATALYST).set();
  p.loop({over(i, m(&R::SITES).set()), over(a, m(&R::CATSITEATTS).set()), over(c, CATALYST)}, [&] {
    p.eq("QZ_Eqn964", 347, at(&R::MCATSITE, i, a) - (at(&R::CATSITE, i, a) * at(&R::MC, c)) * at(&R::MWS, c));
  });
  p.loop({over(a, m(&R::CATATTS).set()), over(c, CATALYST)}, [&] {
    p.eq("QZ_Eqn965", 347, at(&R::MCATSCALAR, a) - (at(&R::CATSCALAR, a) * at(&R::MC, c)) * at(&R::MWS, c));
  });
}

// The outlet connection's attributes equal the reactor's, scalar ones first, for each connection that
// carries catalyst (every one without a test).
template <class Mp>
void outletAttributes(Program& p, const CatalystIndices& x, Mp R::*outlet, const char* scalarName,
                      const char* siteName, const Condition& carries = {}) {
  const IntIndex i = x.i;
  const TextIndex a = x.a, k = x.k;
  const Ref<Port> port = connection(outlet, k);
  const auto attributes = [&] {
    // Restricted to what both the port and the reactor hold, so neither side is addressed at an
    // element outside its own set.
    p.loop(over(a, intersect((port->*&QZ_MATERIALPORTRP::CATATTS).set(), m(&R::CATATTS).set())),
           [&] { p.eq(scalarName, 347, port.at(&QZ_MATERIALPORTRP::CATSCALAR, a) - at(&R::CATSCALAR, a)); });
    p.loop({over(i, intersect((port->*&QZ_MATERIALPORTRP::SITES).set(), m(&R::SITES).set())),
            over(a, intersect((port->*&QZ_MATERIALPORTRP::CATSITEATTS).set(), m(&R::CATSITEATTS).set()))},
           [&] { p.eq(siteName, 347, port.at(&QZ_MATERIALPORTRP::CATSITE, i, a) - at(&R::CATSITE, i, a)); });
  };
  p.loop(over(k, connectionSet(outlet)), [&] {
    // Decided while the program is being declared, unlike the condition itself, which becomes part
    // of the program. It stays inside the loop because it may read k.
    if (carries.isSet())
      p.when(carries, attributes);
    else
      attributes();
  });
}

void outlets(Program& p, const CatalystIndices& x) {
  // Reads P_OUTPHASE at x.k, so the condition has a meaning only inside the connection loop of
  // outletAttributes, which binds the same index.
  auto phase = [&](const char* literal) { return equals(at(&R::P_OUTPHASE, x.k), literal); };
  const auto liquids = m(&R::VALIDCATLIQ);
  // A product connection carries catalyst unless it draws vapour or a liquid the catalyst avoids.
  const Condition carries = (phase("Liquid1") && (equals(liquids, "L1-only") || equals(liquids, "L1-L2"))) ||
                            (phase("Liquid2") && (equals(liquids, "L2-only") || equals(liquids, "L1-L2"))) ||
                            phase("Mixed") || phase("Liquid");
  outletAttributes(p, x, &R::OUT_P, "QZ_Eqn966", "QZ_Eqn967", carries);
  outletAttributes(p, x, &R::OUT_L, "QZ_Eqn968", "QZ_Eqn969");
  // The same switch under which declarePolymerStreams gives the vapour outlets their catalyst
  // sets.
  p.when(is(&R::DISENGSWT, "Yes"), [&] { outletAttributes(p, x, &R::OUT_V, "QZ_Eqn970", "QZ_Eqn971"); });
}

}  // namespace

void declareCatalystAttributes(Program& p) {
  const CatalystIndices x{p.intIndex(), p.textIndex(), p.textIndex(), p.textIndex()};
  // Without a catalyst feed no equation of this group is declared.
  p.when(notEmpty(m(&R::CATALYSTCONS).set()), [&] {
    balancesOrFeeds(p, x);
    holdups(p, x);
    outlets(p, x);
  });
}

}  // namespace vorta3::reactor_equations
