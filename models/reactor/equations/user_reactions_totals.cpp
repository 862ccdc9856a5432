// What each user-reaction element takes of the reactor's state by phase case; the reaction rates and
// heats summed over the configurations and user reactions; the inlet pressure, pressure drop and
// liquid head; the mass fractions and masses of the phases and the vessel's average void fraction.
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/configuration/kobrxnmodel.h"
#include "models/reactions/user/userreaction.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

// At namespace scope the array behind the list lives as long as the list itself, so it can be read
// whenever the equations are declared.
const std::initializer_list<const char*> kLiquidCases = {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"};

// One loop over the user reactions: the unconditional links, then those of the phase case. A phase
// the case lacks has its fraction or volume fixed at zero (a single term) or one (-1.0 + X).
void userReactionLinks(Program& p, TextIndex c, TextIndex k) {
  using E = QZ_USERREACTION;
  const IntIndex u = p.intIndex();
  // Built before the loop opens: u is a symbolic index, so e stands for the element of whichever
  // user reaction the loop is on.
  const auto e = at(&R::USR, u, 1);
  auto eq = [&](const char* name, Expr residual) { p.eq(name, 318, std::move(residual)); };
  auto of = [&](auto E::*property) { return Expr(e->*property); };
  // Runs over the reactor's own components without intersecting them with the element's, so the
  // element must have every reactor component.
  auto compositions = [&](const char* name, auto E::*element, auto R::*reactor) {
    p.loop(over(c, components()), [&] { eq(name, e.at(element, c) - at(reactor, c)); });
  };
  const Expr V = m(&R::V), VV = m(&R::VV), VL = m(&R::VL), LF = m(&R::LF), VF = m(&R::VF), BETA = m(&R::BETA);

  p.loop(over(u, m(&R::NURTYPE).set()), [&] {
    eq("QZ_Eqn576", of(&E::V_REAC_FR) - m(&R::V_REAC_FR));
    // The element's F is the sum over the product connections only: flows of 3 and 2 give 5. The
    // OUT_L and OUT_V connections do not count.
    eq("QZ_Eqn577",
       of(&E::F) - sum({over(k, connectionSet(&R::OUT_P))}, connection(&R::OUT_P, k)->*&QZ_MAINPORT::F));
    eq("QZ_Eqn578", of(&E::PROPCALC) - m(&R::PROPCALC));
    p.when(is(&R::VALIDPHASES, "Vapor-Only"),
           [&] {
             // BETA follows the number of liquids: zero with none, one with a single liquid, and
             // the reactor's own value with two. The single-phase branches link no phase
             // compositions; the element's Z is tied in submodel_links.cpp for every case.
             eq("QZ_Eqn579", of(&E::V) - V);
             eq("QZ_Eqn580", single(of(&E::LF)));
             eq("QZ_Eqn581", -1.0 + of(&E::VF));
             eq("QZ_Eqn582", single(of(&E::BETA)));
             eq("QZ_Eqn583", of(&E::VV) - VV);
             eq("QZ_Eqn584", single(of(&E::VL)));
           })
        .elseIf(is(&R::VALIDPHASES, "Liquid-Only"),
                [&] {
                  // One liquid: the reaction's volume is the liquid's.
                  eq("QZ_Eqn585", of(&E::V) - VL);
                  eq("QZ_Eqn586", -1.0 + of(&E::LF));
                  eq("QZ_Eqn587", single(of(&E::VF)));
                  eq("QZ_Eqn588", -1.0 + of(&E::BETA));
                  eq("QZ_Eqn589", single(of(&E::VV)));
                  eq("QZ_Eqn590", of(&E::VL) - VL);
                })
        .elseIf(oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid"}),
                [&] {
                  // Unlike the Liquid-Only branch, which takes VL, the element's V is the whole
                  // reactor V here, even though VV is still fixed at zero.
                  eq("QZ_Eqn591", of(&E::V) - V);
                  eq("QZ_Eqn592", -1.0 + of(&E::LF));
                  eq("QZ_Eqn593", single(of(&E::VF)));
                  eq("QZ_Eqn594", of(&E::BETA) - BETA);
                  eq("QZ_Eqn595", single(of(&E::VV)));
                  eq("QZ_Eqn596", of(&E::VL) - VL);
                  compositions("QZ_Eqn597", &E::X1, &R::X1);
                  compositions("QZ_Eqn598", &E::X2, &R::X2);
                })
        .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid"),
                [&] {
                  eq("QZ_Eqn599", of(&E::V) - V);
                  eq("QZ_Eqn600", of(&E::LF) - LF);
                  eq("QZ_Eqn601", of(&E::VF) - VF);
                  // With a single liquid BETA is fixed at one, while LF and VF come from the
                  // reactor because both phases are present.
                  eq("QZ_Eqn602", -1.0 + of(&E::BETA));
                  eq("QZ_Eqn603", of(&E::VV) - VV);
                  eq("QZ_Eqn604", of(&E::VL) - VL);
                  compositions("QZ_Eqn605", &E::X, &R::X);
                  compositions("QZ_Eqn606", &E::Y, &R::Y);
                })
        .elseIf(oneOf(m(&R::VALIDPHASES), {"Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}), [&] {
          // With a vapour and two liquids nothing is fixed: fractions, volumes and all three
          // compositions come from the reactor.
          eq("QZ_Eqn607", of(&E::V) - V);
          eq("QZ_Eqn608", of(&E::LF) - LF);
          eq("QZ_Eqn609", of(&E::VF) - VF);
          eq("QZ_Eqn610", of(&E::BETA) - BETA);
          eq("QZ_Eqn611", of(&E::VV) - VV);
          eq("QZ_Eqn612", of(&E::VL) - VL);
          compositions("QZ_Eqn613", &E::X1, &R::X1);
          compositions("QZ_Eqn614", &E::X2, &R::X2);
          compositions("QZ_Eqn615", &E::Y, &R::Y);
        });
  });
}

// The rates and heats of the configurations and user reactions, or zero when reactions are off.
void reactionTotals(Program& p, TextIndex c) {
  const IntIndex r = p.intIndex(), u = p.intIndex();
  const TextIndex ph = p.textIndex();
  const auto model = [&] { return at(&R::IRXNMODEL, r); };
  const SetSource configurations = range(m(&R::NRXNCFG));
  const SetSource userTypes = m(&R::NURTYPE).set();
  // The test counts NURID while the sums below run over NURTYPE, so the two have to agree on
  // whether there are user reactions.
  const Condition userReactions = numberOf(m(&R::NURID)) > 0;
  auto eq = [&](const char* name, Expr residual) { p.eq(name, 319, std::move(residual)); };
  const Expr V = m(&R::V), QUSER = m(&R::QUSER), QREACTKOB = m(&R::QREACTKOB), CAT_DEACT = m(&R::CAT_DEACT);

  // With reactions on, the partial rates and heats are declared first and then combined in TRATE
  // and QREACT. With reactions off, only those two totals are fixed at zero, and the partial terms
  // get no equation here.
  p.when(is(&R::DISABLEREACS, "No"), [&] {
     p.loop(over(c, components()), [&] {
       // The active phases are read from configuration r, so in the sum below the loop over r has
       // to come before the one over ph.
       const SetSource active = (at(&R::IRXNCFG, r).structure()->*&QZ_KOBRXNBASECFG::ACTIVEPHASE).set();
       // COMPRATE is summed over configurations and active phases, then multiplied by V: rates of
       // 0.3 and 0.1 with V at 2 give a RATEKOB of 0.8.
       eq("QZ_Eqn616", at(&R::RATEKOB, c) - V * sum({over(r, configurations), over(ph, active)},
                                                    model().at(&QZ_KOBRXNBASEMODEL::COMPRATE, ph, c)));
     });
     p.loop(over(c, components()), [&] {
       p.when(userReactions, [&] {
          eq("QZ_Eqn617",
             at(&R::RATEUSR, c) - sum({over(u, userTypes)}, at(&R::USR, u, 1).at(&QZ_USERREACTION::RATE, c)));
        }).otherwise([&] { eq("QZ_Eqn618", single(at(&R::RATEUSR, c))); });
     });
     p.when(userReactions, [&] {
        eq("QZ_Eqn619", QUSER - sum({over(u, userTypes)}, at(&R::USR, u, 1)->*&QZ_USERREACTION::QTOT));
      }).otherwise([&] { eq("QZ_Eqn620", single(QUSER)); });
     // The configuration heats are multiplied by V, whereas the QTOT of a user reaction is added
     // above as it stands. The user rates likewise enter RATEUSR without V.
     eq("QZ_Eqn621", QREACTKOB - sum({over(r, configurations)}, model()->*&QZ_KOBRXNBASEMODEL::QRXNCORR) * V);
     // The components intersected twice with themselves: the same elements.
     const SetSource all = intersect(intersect(components(), components()), components());
     const Expr TRATE = at(&R::TRATE, c), RATEKOB = at(&R::RATEKOB, c), RATEUSR = at(&R::RATEUSR, c);
     p.when(is(&R::POLYMER_IN_PRODUCT, "No"), [&] {
        // CAT_DEACT scales the whole sum, user reactions included: RATEKOB 4, RATEUSR 1 and
        // CAT_DEACT 0.8 give 4. In the other branch a RATEPOL of 2 raises this to 5.6.
        p.loop(over(c, all), [&] { eq("QZ_Eqn622", TRATE - (RATEKOB + RATEUSR) * CAT_DEACT); });
      }).otherwise([&] {
       p.loop(over(c, all),
              [&] { eq("QZ_Eqn623", TRATE - ((at(&R::RATEPOL, c) + RATEKOB) + RATEUSR) * CAT_DEACT); });
     });
     eq("QZ_Eqn624", m(&R::QREACT) - (QUSER + QREACTKOB));
   }).otherwise([&] {
    p.loop(over(c, components()), [&] { eq("QZ_Eqn625", single(at(&R::TRATE, c))); });
    eq("QZ_Eqn626", single(m(&R::QREACT)));
  });
}

// The inlet pressure, the pressure drop and the hydrostatic head of the liquid outlet.
void pressures(Program& p, TextIndex k) {
  const Expr PIN = m(&R::PIN);
  // When pressure-driven, every inlet connection gets its own equation setting its pressure to
  // PIN. Otherwise there is one equation, which takes PIN from L47 over all the inlet pressures
  // and leaves the connections free to differ.
  p.when(isTrue(m(&R::PDRIVEN)), [&] {
     p.loop(over(k, connectionSet(&R::IN_F)),
            [&] { p.eq("QZ_Eqn627", 320, connection(&R::IN_F, k)->*&QZ_MAINPORT::P - PIN); });
   }).otherwise([&] {
    p.eq("QZ_Eqn628", 320,
         PIN - L47({over(k, connectionSet(&R::IN_F))}, connection(&R::IN_F, k)->*&QZ_MAINPORT::P));
  });
  // Rearranged, P is PIN less P_DROP: 10 and 0.5 give 9.5.
  p.eq("QZ_Eqn629", 321, m(&R::P) + (m(&R::P_DROP) - PIN));
  p.when(is(&R::LIQUIDHEAD, "Yes"), [&] {
     // With RHOML 1000, G 9.81, VESHEAD and LEVEL adding up to 3 and a conversion factor of 1e-05,
     // PHEAD is 0.2943. The outlet equations in vent_outlet_ports.cpp add PHEAD to P, so the zero
     // in the other branch switches the head off there.
     p.eq("QZ_Eqn630", 322,
          m(&R::PHEAD) -
              (m(&R::RHOML) * global(&R::G)) * ((m(&R::VESHEAD) + m(&R::LEVEL)) * global(&R::N_M2_TO_BAR)));
   }).otherwise([&] { p.eq("QZ_Eqn631", 322, single(m(&R::PHEAD))); });
}

void massFractions(Program& p, TextIndex c) {
  const Expr MWV = m(&R::MWV), MWL = m(&R::MWL), V = m(&R::V), ALPHA_DASH = m(&R::ALPHA_DASH);
  // Mass fractions of a phase from its mole fractions, per component.
  auto fractions = [&](const char* name, int group, auto R::*mass, auto R::*mole, Expr molarWeight) {
    // A mole fraction of 0.5 with a component weight of 18 and a phase weight of 32 gives a mass
    // fraction of about 0.28. The phase weight is a divisor and must not be zero, so each call
    // sits in a case where that phase exists.
    p.loop(over(c, components()),
           [&] { p.eq(name, group, at(mass, c) - (at(mole, c) * at(&R::MWS, c)) / molarWeight); });
  };
  p.loop(over(c, components()),
         [&] { p.eq("MixMassFractions", 323, at(&R::ZM, c) - at(&R::MMC, c) / m(&R::MM)); });
  p.when(oneOf(m(&R::VALIDPHASES), kVaporLiquidCases), [&] {
    p.eq("LiquidMass", 324, m(&R::MASS_L) - m(&R::ML) * MWL);
    p.eq("VaporMass", 324, m(&R::MASS_V) - m(&R::MV) * MWV);
    fractions("VapMassFractions", 324, &R::YM, &R::Y, MWV);
    fractions("LiqMassFractions", 324, &R::XM, &R::X, MWL);
  });
  // A separate test, not an else of the one above, so a case on both lists gets both sets of
  // equations.
  p.when(oneOf(m(&R::VALIDPHASES),
               {"Liquid-FreeWater", "Liquid-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}),
         [&] {
           fractions("Liq1MassFractions", 325, &R::XM1, &R::X1, m(&R::MWL1));
           fractions("Liq2MassFractions", 325, &R::XM2, &R::X2, m(&R::MWL2));
         });
  // In a single-phase case the phase composition is the overall one, so the mass fractions start
  // from Z and not from X or Y.
  p.when(is(&R::VALIDPHASES, "Liquid-Only"), [&] {
     fractions("QZ_Eqn639", 326, &R::XM, &R::Z, MWL);
   }).elseIf(is(&R::VALIDPHASES, "Vapor-Only"), [&] { fractions("QZ_Eqn640", 326, &R::YM, &R::Z, MWV); });
  // Only the last branch divides by V: VV 3 and V 10 give 0.3. The all-liquid and all-vapour cases
  // are fixed at zero and one, without reading VV.
  p.when(oneOf(m(&R::VALIDPHASES), kLiquidCases), [&] { p.eq("QZ_Eqn641", 327, single(ALPHA_DASH)); })
      .elseIf(is(&R::VALIDPHASES, "Vapor-Only"), [&] { p.eq("QZ_Eqn642", 327, -1.0 + ALPHA_DASH); })
      .otherwise([&] { p.eq("void_fraction", 327, ALPHA_DASH - m(&R::VV) / V); });
}

}  // namespace

// Both text indices are shared: k runs over product connections in the first call and inlet
// connections in the third, each time bound by its own sum or loop.
void declareUserReactionsAndTotals(Program& p) {
  const TextIndex c = p.textIndex(), k = p.textIndex();
  userReactionLinks(p, c, k);
  reactionTotals(p, c);
  pressures(p, k);
  massFractions(p, c);
}

}  // namespace vorta3::reactor_equations
