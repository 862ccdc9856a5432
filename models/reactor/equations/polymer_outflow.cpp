// The first statements of a reactor holding polymer: the bubble point of the polymer-laden liquid that
// vents, the liquid surface tensions with disengagement, the polymer mass outflow and the polymer
// moments handed to the phase case's property or flash element.
#include <array>
#include <functional>

#include "models/properties/flash2/props_flash2.h"
#include "models/properties/flash2/props_flash2w.h"
#include "models/properties/flash3/props_flash3.h"
#include "models/properties/single_phase/props_liquid.h"
#include "models/properties/single_phase/props_lle.h"
#include "models/properties/single_phase/props_lwe.h"
#include "models/properties/single_phase/props_vapor.h"
#include "models/reactor/equations/procedure_sites.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

// One set of loop indices shared by the helpers below: c runs over components, s and t over
// segments, k over connections and j over polymers inside a flow sum. The fifth, t, exists because
// the segment sum in surfaceTension nests a second pass over the same set while s is still bound.
struct OutflowIndices {
  TextIndex c, s, t, k, j;
};

// Stated only when at least one vent is connected and the phase case has no vapour; with a vapour,
// or without a vent, nothing here is declared. Besides the procedure, the reactor's moments are
// copied to the flash element so that both describe the same polymer.
void bubblePoint(Program& p, const OutflowIndices& x) {
  const TextIndex c = x.c, s = x.s;
  const Condition hasVent = sizeOf(connectionSet(&R::OUT_V)) > 0 &&
                            oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"});
  // A lambda rather than a value, so that element 1 of PFL2 is addressed only inside the guarded
  // block.
  const auto flash = [] { return at(&R::PFL2, 1); };
  p.when(hasVent, [&] {
    p.procedure(call<QZProc_PFLASHTVP>(
        "QZ_Eqn972", 347, 394781872,
        {arg(m(&R::T)), arg(m(&R::VFBUB)), array({over(c, components())}, at(&R::Z, c)), arg(m(&R::ZMOMC)),
         array({over(s, m(&R::SEGMENTS).set())}, at(&R::SFLOWC, s)), arg(m(&R::SMOMC)), arg(m(&R::PBUB)),
         array({over(c, components())}, at(&R::Y, c)), array({over(c, components())}, at(&R::X, c)),
         arg(m(&R::HVBUB)), arg(m(&R::HLBUB))}));
    p.eq("QZ_Eqn973", 347, flash()->*&QZ_PROPS_FLASH2::ZMOMC - m(&R::ZMOMC));
    // Segments are matched by name through the intersection: one that only the flash element or
    // only the reactor lists gets no link.
    p.loop(over(s, intersect((flash()->*&QZ_PROPS_FLASH2::SEGMENTS).set(), m(&R::SEGMENTS).set())),
           [&] { p.eq("QZ_Eqn974", 347, flash().at(&QZ_PROPS_FLASH2::SFLOWC, s) - at(&R::SFLOWC, s)); });
    p.eq("QZ_Eqn975", 347, flash()->*&QZ_PROPS_FLASH2::SMOMC - m(&R::SMOMC));
  });
}

// The surface tension of one liquid: its polymer-free composition W (the liquid's fraction for every
// non-polymer, 0 for every polymer), the routine's tension of that liquid, and the mixture with the
// polymer's tension by the polymer's mass fraction.
template <class W, class L, class G, class S, class M>
void liquidTension(Program& p, const OutflowIndices& x, W R::*freeOfPolymer, L R::*liquid, G R::*tension,
                   S R::*surface, M R::*massFractions, const std::array<const char*, 4>& names, int32_t id) {
  const TextIndex c = x.c;
  const SetSource POLYMER = m(&R::POLYMER).set();
  // The two loops split the components by set difference, so each gets exactly one equation. The
  // result is not rescaled: fractions 0.7, 0.2 and a polymer at 0.1 become 0.7, 0.2 and 0, which
  // sum to 0.9, and the procedure receives them that way.
  p.loop(over(c, without(components(), POLYMER)),
         [&] { p.eq(names[0], 347, at(freeOfPolymer, c) - at(liquid, c)); });
  p.loop(over(c, POLYMER), [&] { p.eq(names[1], 347, single(at(freeOfPolymer, c))); });
  p.procedure(call<QZProc_PSURF_TENS>(
      names[2], 347, id,
      {arg(m(&R::T)), arg(m(&R::P)), array({over(c, components())}, at(freeOfPolymer, c)), arg(m(tension))}));
  // Linear mixing by mass: a polymer mass fraction of 0.3 with GAMMA_P 0.03 and a polymer-free
  // tension of 0.02 gives 0.3 * 0.03 + 0.7 * 0.02 = 0.023. With an empty polymer set this states
  // nothing.
  p.loop(over(c, POLYMER), [&] {
    p.eq(names[3], 347,
         m(surface) - (at(massFractions, c) * m(&R::GAMMA_P) + (1 - at(massFractions, c)) * m(tension)));
  });
}

// A chain in which each link needs the one before: the polymer-only composition, the density at
// that composition, the segment weights, GAMMA_P from the parachors, and last the mixture tension
// of each liquid in the phase case.
void surfaceTension(Program& p, const OutflowIndices& x) {
  const TextIndex c = x.c, s = x.s, t = x.t;
  const SetSource POLYMER = m(&R::POLYMER).set(), SEGMENTS = m(&R::SEGMENTS).set();
  p.when(is(&R::DISENGSWT, "Yes"), [&] {
    // X2_ is 0 for non-polymers and 1 for polymers, so that RHOPOL belongs to the polymer alone
    // and not to the reactor's mixture.
    p.loop(over(c, without(components(), POLYMER)), [&] { p.eq("QZ_Eqn976", 347, single(at(&R::X2_, c))); });
    p.loop(over(c, POLYMER), [&] { p.eq("QZ_Eqn977", 347, -1.0 + at(&R::X2_, c)); });
    p.procedure(call<QZProc_PDENS_MOL_LIQP>(
        "QZ_Eqn978", 347, 394782432,
        {arg(m(&R::T)), arg(m(&R::P)), array({over(c, components())}, at(&R::X2_, c)), arg(m(&R::ZMOMC)),
         array({over(s, SEGMENTS)}, at(&R::SFLOWC, s)), arg(m(&R::SMOMC)), arg(m(&R::RHOPOL))}));
    p.procedure(call<QZProc_PMOLWEIGHTS_SEG>("QZ_Eqn979", 347, 394779296,
                                             {array({over(s, SEGMENTS)}, at(&R::MWSEGS, s))}));
    // The parachor relation: the segments' parachors over their molar weights, per mass of segments.
    const Expr SFLOWC = at(&R::SFLOWC, s);
    // The floor of 0.5 keeps the division finite: a segment weight of 0 divides by 0.5 instead.
    const Expr parachors = sum({over(s, SEGMENTS)}, (at(&R::PS, s) * SFLOWC) / max(at(&R::MWSEGS, s), 0.5));
    // The inner pass needs its own index t, since s is already bound by the enclosing sum.
    const Expr segments =
        sum({over(s, SEGMENTS)}, SFLOWC / max(L46({over(t, SEGMENTS)}, at(&R::MWSEGS, t)), 0.5));
    // The fourth power makes this steep: when the product of the parachor ratio, RHOPOL and ZMOMC
    // is 2000, GAMMA_P is 0.001 * 2^4 = 0.016, and a density 10% higher raises it by about 46%.
    // The inner and outer factors of 0.001 are separate and cannot be merged, as only the inner
    // one is raised to the power.
    p.eq("QZ_Eqn980", 347,
         m(&R::GAMMA_P) - 0.001 * pow(0.001 * (((parachors / segments) * m(&R::RHOPOL)) * m(&R::ZMOMC)), 4));
    // GAMMA_P above holds in every phase case, but a mixture tension is stated only where a vapour
    // stands beside a liquid.
    p.when(is(&R::VALIDPHASES, "Vapor-Liquid"), [&] {
       // X_ and GAMMA_NP serve this liquid here and liquid 2 in the next branch. The branches
       // exclude each other, so the pair is tied to one liquid at a time; stating both together
       // would define it twice.
       liquidTension(p, x, &R::X_, &R::X, &R::GAMMA_NP, &R::SUR_TEN, &R::XM,
                     {"QZ_Eqn981", "QZ_Eqn982", "QZ_Eqn983", "QZ_Eqn984"}, 394784336);
     }).elseIf(oneOf(m(&R::VALIDPHASES), {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}), [&] {
      liquidTension(p, x, &R::X1_, &R::X1, &R::GAMMA_NP1, &R::SUR_TEN1, &R::XM1,
                    {"QZ_Eqn985", "QZ_Eqn986", "QZ_Eqn987", "QZ_Eqn988"}, 394783440);
      // Liquid 2 shares the working composition and tension of the one-liquid case.
      liquidTension(p, x, &R::X_, &R::X2, &R::GAMMA_NP, &R::SUR_TEN2, &R::XM2,
                    {"QZ_Eqn989", "QZ_Eqn990", "QZ_Eqn991", "QZ_Eqn992"}, 394783552);
    });
  });
}

// The reactor's polymer moments handed to element 1 of the phase case's array. An element the
// reactor's assignments did not make is not addressed: its statements are skipped and the host
// records the missing element.
template <class A>
void moments(Program& p, const OutflowIndices& x, A R::*array, const std::array<const char*, 3>& names) {
  using E = typename A::element_type;
  const TextIndex s = x.s;
  const auto element = [&] { return at(array, 1); };
  p.eq(names[0], 347, element()->*&E::ZMOMC - m(&R::ZMOMC));
  // With element segments A and B and reactor segments B and C, only B is linked. The set is read
  // from the element itself, so the array type may differ between phase cases as long as it has
  // these three members.
  p.loop(over(s, intersect((element()->*&E::SEGMENTS).set(), m(&R::SEGMENTS).set())),
         [&] { p.eq(names[1], 347, element().at(&E::SFLOWC, s) - at(&R::SFLOWC, s)); });
  p.eq(names[2], 347, element()->*&E::SMOMC - m(&R::SMOMC));
}

// The outflow equation depends on INIT: a balance over the outlets when it is "No", an estimate
// from the feed when it is "Yes". The moments sit outside that test and are handed over in both
// states.
void outflowAndMoments(Program& p, const OutflowIndices& x) {
  const TextIndex c = x.c, k = x.k, j = x.j;
  const SetSource POLYMER = m(&R::POLYMER).set();
  const Expr RATE_POL_OUT = m(&R::RATE_POL_OUT), FL_OVER = m(&R::FL_OVER), FV_OVER = m(&R::FV_OVER);
  const Expr products = flowOf(&R::OUT_P, POLYMER, k, j) + flowOf(&R::OUT_L, POLYMER, k, j);
  const Expr vented = flowOf(&R::OUT_V, POLYMER, k, j);
  // Every polymer component states the outflow of all of them with its own molar weight and fraction.
  auto outflow = [&](const char* name, const std::function<Expr()>& overflow) {
    // The estimate at the end of this function states RATE_POL_OUT when INIT is "Yes", so the
    // balance must stay out of that state or the outflow would be stated twice.
    p.when(is(&R::INIT, "No"), [&] {
      // The overflow term is called inside the loop because it reads the fraction of the current
      // c. With a molar weight of 100, product flow 2, no vent flow, and an overflow of 1 at
      // fraction 0.5, the outflow is 100 * (2 + 0.5) = 250.
      p.loop(over(c, POLYMER),
             [&] { p.eq(name, 347, RATE_POL_OUT - at(&R::MWS, c) * (products + overflow())); });
    });
  };
  p.when(is(&R::VALIDPHASES, "Vapor-Only"),
         [&] {
           // With a single phase the overall composition Z is also that of the overflow, so no
           // phase fraction is needed.
           outflow("QZ_Eqn993", [&] { return vented + FV_OVER * at(&R::Z, c); });
           moments(p, x, &R::PVAP, {"QZ_Eqn994", "QZ_Eqn995", "QZ_Eqn996"});
         })
      .elseIf(is(&R::VALIDPHASES, "Liquid-Only"),
              [&] {
                outflow("QZ_Eqn997", [&] { return vented + FL_OVER * at(&R::Z, c); });
                moments(p, x, &R::PLIQ, {"QZ_Eqn998", "QZ_Eqn999", "QZ_Eqn1000"});
              })
      .elseIf(oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid"}),
              [&] {
                // Both liquids leave through one overflow term, which is why the overall Z is used
                // here and not X1 or X2.
                outflow("QZ_Eqn1001", [&] { return vented + FL_OVER * at(&R::Z, c); });
                // The enclosing test admits two names only, so the second branch is
                // "Liquid-Liquid".
                p.when(is(&R::VALIDPHASES, "Liquid-FreeWater"), [&] {
                   moments(p, x, &R::PLIQW, {"QZ_Eqn1002", "QZ_Eqn1003", "QZ_Eqn1004"});
                 }).otherwise([&] {
                  moments(p, x, &R::PLIQL2, {"QZ_Eqn1005", "QZ_Eqn1006", "QZ_Eqn1007"});
                });
              })
      .elseIf(
          oneOf(m(&R::VALIDPHASES), {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}), [&] {
            // Each overflow carries the composition of its own phase: a liquid overflow of 2 at X
            // 0.1 and a vapour overflow of 3 at Y 0 add 0.2 to the vented flow.
            outflow("QZ_Eqn1008", [&] { return (vented + FL_OVER * at(&R::X, c)) + FV_OVER * at(&R::Y, c); });
            p.when(is(&R::VALIDPHASES, "Vapor-Liquid"),
                   [&] {
                     moments(p, x, &R::PFLASH2, {"QZ_Eqn1009", "QZ_Eqn1010", "QZ_Eqn1011"});
                   })
                .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid-FreeWater"),
                        [&] {
                          moments(p, x, &R::PFLASH2W, {"QZ_Eqn1012", "QZ_Eqn1013", "QZ_Eqn1014"});
                        })
                .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid-Liquid"), [&] {
                  moments(p, x, &R::PFLASH3, {"QZ_Eqn1015", "QZ_Eqn1016", "QZ_Eqn1017"});
                });
          });

  p.when(is(&R::INIT, "Yes"), [&] {
    const SetSource POLYMERCONS = m(&R::POLYMERCONS).set();
    p.when(isEmpty(POLYMERCONS), [&] {
       // Without a polymer feed there is nothing to sum, so a tenth of the inlet moles is taken as
       // polymer: F_IN 100 and a molar weight of 28 give 280.
       p.loop(over(c, POLYMER),
              [&] { p.eq("QZ_Eqn1018", 347, RATE_POL_OUT - 0.1 * (m(&R::F_IN) * at(&R::MWS, c))); });
     }).otherwise([&] {
      // The reference can be built here although k has no value yet; the sum below binds it.
      const Ref<Port> feed = connection(&R::IN_F, k);
      p.loop(over(c, POLYMER), [&] {
        // All polymer fed is assumed to leave: one feed of 50 with polymer fraction 0.2 and molar
        // weight 100 gives 1000.
        p.eq("QZ_Eqn1019", 347,
             RATE_POL_OUT - at(&R::MWS, c) * sum({over(k, POLYMERCONS), over(j, POLYMER)},
                                                 (feed->*&QZ_MAINPORT::F) * feed.at(&QZ_MAINPORT::Z, j)));
      });
    });
  });
}

}  // namespace

void declarePolymerBubbleAndSurfaceTension(Program& p) {
  // Braced initialisation evaluates left to right, so the indices are drawn in the order c, s, t,
  // k, j of the struct. Changing the member order changes which index each helper gets.
  const OutflowIndices x{p.textIndex(), p.textIndex(), p.textIndex(), p.textIndex(), p.textIndex()};
  bubblePoint(p, x);
  surfaceTension(p, x);
}

void declarePolymerOutflowAndMoments(Program& p) {
  const OutflowIndices x{p.textIndex(), p.textIndex(), p.textIndex(), p.textIndex(), p.textIndex()};
  outflowAndMoments(p, x);
}

}  // namespace vorta3::reactor_equations
