// The polymer reaction rates and volume; for a polymer without catalyst sites the attribute balances
// (or their values at initialisation) and holdups; the rates from the polymer reaction procedure over
// the reacting phase's composition, or zero rates when nothing gives them.
#include "models/reactor/equations/procedure_sites.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

// The attribute carried in with the polymer mass of every polymer feed; k and j are the list's own.
template <class E>
Expr carriedIn(TextIndex k, TextIndex j, const Ref<E>& attribute) {
  // k is still unbound here and gets its value from the sum. The attribute passed in must be built
  // on the same k, or each feed's polymer would be weighted with another feed's attribute.
  const Ref<Port> feed = connection(&R::IN_F, k);
  // The polymer mass flow is moles times fraction times molar weight: 10 * 0.5 * 100 = 500, which
  // with an attribute of 2 per unit mass carries in 1000.
  return sum({over(k, setOf(&R::POLYMERCONS)), over(j, setOf(&R::POLYMER))},
             ((feed->*&QZ_MAINPORT::F) * feed.at(&QZ_MAINPORT::Z, j)) * (at(&R::MWS, j) * attribute));
}

Condition reactionsOn() { return is(&R::DISABLEREACS, "No"); }

}  // namespace

// Links the component rates to the volume in which the polymer reacts, then picks that volume by
// phase case. With reactions disabled neither is stated here.
void declarePolymerReactionVolume(Program& p) {
  const TextIndex c = p.textIndex();
  const Expr POLRXNVOL = m(&R::POLRXNVOL);
  p.when(reactionsOn(), [&] {
    // RI is per mass and RATEPOL per mole: RI 50 in a volume of 2 with molar weight 100 gives
    // RATEPOL 1. Written as a product, the equation never divides by the molar weight.
    p.loop(over(c, components()),
           [&] { p.eq("QZ_Eqn1020", 347, at(&R::RATEPOL, c) * at(&R::MWS, c) - at(&R::RI, c) * POLRXNVOL); });
    // A single reacting phase settles the volume by itself; only with two liquids does POLRXNPHASE
    // have a say.
    p.when(is(&R::VALIDPHASES, "Vapor-Only"), [&] { p.eq("QZ_Eqn1021", 347, POLRXNVOL - m(&R::V)); })
        .elseIf(is(&R::VALIDPHASES, "Liquid-Only"), [&] { p.eq("QZ_Eqn1022", 347, POLRXNVOL - m(&R::VL)); })
        .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid"), [&] { p.eq("QZ_Eqn1023", 347, POLRXNVOL - m(&R::VL)); })
        .elseIf(twoLiquidPhases(), [&] {
          // The choice must agree with the composition that declarePolymerRates passes for the
          // same letter: "L" pairs VL with X, "L1" pairs VL1 with X1, and "L2" pairs VL2 with X2.
          // A change to one needs the same change in the other.
          p.when(is(&R::POLRXNPHASE, "L"), [&] { p.eq("QZ_Eqn1024", 347, POLRXNVOL - m(&R::VL)); })
              .elseIf(is(&R::POLRXNPHASE, "L1"), [&] { p.eq("QZ_Eqn1025", 347, POLRXNVOL - m(&R::VL1)); })
              .elseIf(is(&R::POLRXNPHASE, "L2"), [&] { p.eq("QZ_Eqn1026", 347, POLRXNVOL - m(&R::VL2)); });
        });
  });
}

// With INIT "No" the attributes follow from dynamic balances. Otherwise the number of polymer
// feeds decides: fixed values for none, a plain copy for one, a mass-weighted mean for several.
// The holdups at the end apply in every state.
void declareSiteFreePolymerAttributes(Program& p) {
  const TextIndex a = p.textIndex(), s = p.textIndex(), c = p.textIndex(), k = p.textIndex(),
                  j = p.textIndex();
  const SetSource ATTS = setOf(&R::ATTS), SEGATTS = setOf(&R::SEGATTS), SEGMENTS = setOf(&R::SEGMENTS);
  const SetSource POLYMERCONS = setOf(&R::POLYMERCONS);
  const Expr RATE_POL_OUT = m(&R::RATE_POL_OUT), POLRXNVOL = m(&R::POLRXNVOL);
  // Converts the derivative from the model's time scale: a TIMESCALER of 3600 gives a factor of 1,
  // and a TIMESCALER of 1 gives 3600.
  const Expr accumulation = 3600 / m(&R::TIMESCALER);
  auto scalar = [&] { return at(&R::POLSCALAR, a); };
  auto segment = [&] { return at(&R::POLSEG, s, a); };
  // Shares k with the sum inside carriedIn, so each feed contributes its own attribute value.
  auto scalarIn = [&] {
    return carriedIn(k, j, connection(&R::IN_F, k).at(&QZ_MATERIALPORTRP::POLSCALAR, a));
  };
  auto segmentIn = [&] {
    return carriedIn(k, j, connection(&R::IN_F, k).at(&QZ_MATERIALPORTRP::POLSEG, s, a));
  };

  p.when(is(&R::INIT, "No"),
         [&] {
           // The reaction test is made for every attribute.
           p.loop(over(a, ATTS), [&] {
             const Expr held = at(&R::MSCALAR, a).der() * accumulation;
             p.when(reactionsOn(), [&] {
                // Accumulation equals inflow minus outflow plus reaction: 1000 in, an outflow of
                // 300 at attribute 2, and a rate of 5 over a volume of 10 leave 1000 - 600 + 50 =
                // 450. The other branch is the same balance without the rate, so it does not
                // depend on RSCALAR, which declarePolymerRates leaves unstated when reactions are
                // off.
                p.eq("QZ_Eqn1027", 347,
                     held - ((scalarIn() - RATE_POL_OUT * scalar()) + at(&R::RSCALAR, a) * POLRXNVOL));
              }).otherwise([&] { p.eq("QZ_Eqn1028", 347, held + (RATE_POL_OUT * scalar() - scalarIn())); });
           });
           // The same balance for each pair of segment and segment attribute, with RSEG as the
           // rate.
           p.loop({over(a, SEGATTS), over(s, SEGMENTS)}, [&] {
             const Expr held = at(&R::MSEG, s, a).der() * accumulation;
             p.when(reactionsOn(), [&] {
                p.eq("QZ_Eqn1029", 347,
                     held - ((segmentIn() - RATE_POL_OUT * segment()) + at(&R::RSEG, s, a) * POLRXNVOL));
              }).otherwise([&] { p.eq("QZ_Eqn1030", 347, held + (RATE_POL_OUT * segment() - segmentIn())); });
           });
         })
      .elseIf(isEmpty(POLYMERCONS),
              [&] {
                // No feed supplies a value, so every scalar starts at 1 and every segment
                // attribute at 10.
                p.loop(over(a, ATTS), [&] { p.eq("QZ_Eqn1031", 347, -1.0 + scalar()); });
                p.loop({over(s, SEGMENTS), over(a, SEGATTS)},
                       [&] { p.eq("QZ_Eqn1032", 347, -10.0 + segment()); });
              })
      .elseIf(
          sizeOf(POLYMERCONS) == 1,
          [&] {
            const Ref<Port> feed = connection(&R::IN_F, k);
            // The set has one member here, so this loop serves to bind k for the feed reference.
            p.loop(over(k, POLYMERCONS), [&] {
              // The feed may list fewer segments or attributes than the reactor. Intersecting the
              // sets avoids reading a value the feed does not have, and a reactor attribute absent
              // from the feed gets no equation in this branch.
              p.loop({over(s, intersect(SEGMENTS, (feed->*&QZ_MATERIALPORTRP::SEGMENTS).set())),
                      over(a, intersect(SEGATTS, (feed->*&QZ_MATERIALPORTRP::SEGATTS).set()))},
                     [&] { p.eq("QZ_Eqn1033", 347, segment() - feed.at(&QZ_MATERIALPORTRP::POLSEG, s, a)); });
              p.loop(over(a, intersect(ATTS, (feed->*&QZ_MATERIALPORTRP::ATTS).set())),
                     [&] { p.eq("QZ_Eqn1034", 347, scalar() - feed.at(&QZ_MATERIALPORTRP::POLSCALAR, a)); });
            });
          })
      .otherwise([&] {
        // A steady mixing balance: feeds of 100 and 300 with attributes 1 and 2 carry in 700, and
        // with an outflow of 400 the reactor's attribute is 1.75.
        p.loop(over(a, ATTS), [&] { p.eq("QZ_Eqn1035", 347, scalarIn() - RATE_POL_OUT * scalar()); });
        p.loop({over(a, SEGATTS), over(s, SEGMENTS)},
               [&] { p.eq("QZ_Eqn1036", 347, segmentIn() - RATE_POL_OUT * segment()); });
      });

  // Once per polymer component, like the outflow.
  const SetSource POLYMER = setOf(&R::POLYMER);
  // Ties the accumulated quantity to the attribute, so the balances above can differentiate
  // MSCALAR: an attribute of 2 with 5 moles of polymer at molar weight 100 is 1000.
  p.loop({over(a, ATTS), over(c, POLYMER)},
         [&] { p.eq("QZ_Eqn1037", 347, at(&R::MSCALAR, a) - (scalar() * at(&R::MC, c)) * at(&R::MWS, c)); });
  p.loop({over(a, SEGATTS), over(s, SEGMENTS), over(c, POLYMER)},
         [&] { p.eq("QZ_Eqn1038", 347, at(&R::MSEG, s, a) - (segment() * at(&R::MC, c)) * at(&R::MWS, c)); });
}

namespace {

// The rates held at zero: the components' and the scalar attributes'.
void zeroRates(Program& p, TextIndex c, TextIndex a, const char* components_, const char* scalars) {
  // The segment rates RSEG are left out on purpose of this helper's scope: a caller that needs
  // them at zero must state that itself.
  p.loop(over(c, components()), [&] { p.eq(components_, 347, single(at(&R::RI, c))); });
  p.loop(over(a, setOf(&R::ATTS)), [&] { p.eq(scalars, 347, single(at(&R::RSCALAR, a))); });
}

}  // namespace

void declarePolymerRates(Program& p) {
  const TextIndex c = p.textIndex(), a = p.textIndex(), s = p.textIndex();
  const IntIndex r = p.intIndex();
  const SetSource ATTS = setOf(&R::ATTS), SEGATTS = setOf(&R::SEGATTS), SEGMENTS = setOf(&R::SEGMENTS);
  const SetSource REACTIONSET = m(&R::REACTIONSET).set();
  // The call over the composition of the phase in which the polymer reacts.
  auto rates = [&](const char* name, int32_t id, auto R::*composition) {
    // All uses differ only in the composition and in the call's name and number. The argument
    // order is fixed by position, so the three attribute and rate arrays must keep their index
    // order, segment before attribute.
    p.procedure(call<QZProc_PREACTIONP_MOL>(
        name, 347, id,
        {arg(m(&R::T)), arg(m(&R::P)), array({over(c, components())}, at(composition, c)),
         array({over(a, ATTS)}, at(&R::POLSCALAR, a)),
         array({over(s, SEGMENTS), over(a, SEGATTS)}, at(&R::POLSEG, s, a)),
         array({over(r, REACTIONSET)}, at(&R::REACTIONS, r)), array({over(c, components())}, at(&R::RI, c)),
         array({over(a, ATTS)}, at(&R::RSCALAR, a)),
         array({over(s, SEGMENTS), over(a, SEGATTS)}, at(&R::RSEG, s, a))}));
  };
  p.when(is(&R::DISABLEREACS, "No"), [&] {
    p.when(is(&R::POLMETHOD, "Procedure"), [&] {
       // An empty reaction set is settled before the phase is looked at, so the procedure is not
       // called without reactions and all three groups of rates are still defined.
       p.when(isEmpty(REACTIONSET),
              [&] {
                zeroRates(p, c, a, "QZ_Eqn1039", "QZ_Eqn1040");
                // Completes zeroRates, which covers the components and the scalar attributes only.
                p.loop({over(s, SEGMENTS), over(a, SEGATTS)},
                       [&] { p.eq("QZ_Eqn1041", 347, single(at(&R::RSEG, s, a))); });
              })
           .elseIf(oneOf(m(&R::VALIDPHASES), {"Liquid-Only", "Vapor-Only"}),
                   [&] { rates("QZ_Eqn1042", 394790608, &R::Z); })
           .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid"), [&] { rates("QZ_Eqn1043", 394787360, &R::X); })
           .elseIf(twoLiquidPhases(), [&] {
             // The same three letters select the volume in declarePolymerReactionVolume, so rate
             // and volume refer to one liquid.
             p.when(is(&R::POLRXNPHASE, "L"), [&] { rates("QZ_Eqn1044", 394789264, &R::X); })
                 .elseIf(is(&R::POLRXNPHASE, "L1"), [&] { rates("QZ_Eqn1045", 394789600, &R::X1); })
                 .elseIf(is(&R::POLRXNPHASE, "L2"), [&] { rates("QZ_Eqn1046", 394789040, &R::X2); });
           });
     }).elseIf(is(&R::POLMETHOD, "Equation") && is(&R::POLKINETICS, "Free-Radical"), [&] {
      // The segment attribute rates follow with the free-radical links.
      p.when(namesNoStructure(m(&R::OPENFR)), [&] { zeroRates(p, c, a, "QZ_Eqn1047", "QZ_Eqn1048"); });
    });
  });
}

}  // namespace vorta3::reactor_equations
