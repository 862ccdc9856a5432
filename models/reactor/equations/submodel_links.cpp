// Links of the reactor's state to the one property or flash element its phase case calls for, to
// its user-reaction and fire-load elements; the fire heat and the total heat.
#include <functional>

#include "models/fire/firecalcs.h"
#include "models/reactions/user/userreaction.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

// Each link sits in its own one-or-none guard, so the phase test is made anew for every statement.
struct Links {
  // The links are built by brace lists in field order, so a reordered or inserted field changes
  // what every list below has to pass.
  Program& p;
  IntIndex once;
  // Used by linkEach alone; a caller that needs only link, as fire does, can leave it empty.
  TextIndex c;
  Condition when;

  // The residual is an expression held at zero, so a difference of two variables makes them equal
  // without saying which side is computed. It must not depend on c, because no component loop is
  // opened around it here.
  void link(const char* name, int group, Expr residual) {
    p.guard(when, once, [&] { p.eq(name, group, residual); });
  }
  // One statement per component that the element and the reactor share, in the element's order.
  template <class E, class F>
  void linkEach(const char* name, int group, const Ref<E>& element, F residual) {
    // The residual comes as a callable and is called inside the loop body, so its terms in c are
    // built where c is bound. A component that only one side has gets no statement.
    p.guard(when, once, [&] {
      p.loop(over(c, intersect(componentsOf(element), components())), [&] { p.eq(name, group, residual()); });
    });
  }
};

// Nine blocks cover seven phase values, because Liquid-Only and Vapor-Liquid each have two, chosen
// by TRUECOMPS. The conditions exclude one another, so at most one element is tied to the reactor,
// and a value that none of them names ties none. Each group number is the number in the equation
// name plus 175: QZ_Eqn44 is in group 219. The count goes on unbroken through the user-reaction
// links to QZ_Eqn104 in the fire links.
void submodelPhaseLinks(Program& p, IntIndex once, TextIndex c) {
  const Condition liquidOnly = is(&R::VALIDPHASES, "Liquid-Only");
  const Condition vaporLiquid = is(&R::VALIDPHASES, "Vapor-Liquid");
  const Condition noTrue = is(&R::TRUECOMPS, "No"), yesTrue = is(&R::TRUECOMPS, "Yes");
  auto Z = [&] { return at(&R::Z, c); };
  auto Y = [&] { return at(&R::Y, c); };
  auto X = [&] { return at(&R::X, c); };
  auto X1 = [&] { return at(&R::X1, c); };
  auto X2 = [&] { return at(&R::X2, c); };

  {
    using E = QZ_PROPS_VAPOR;
    const auto e = at(&R::PVAP, 1);
    // In a single-phase case the phase is the whole mixture, so the element's Y is tied to the
    // reactor's Z and its H to the plain H. Density and molar weight still go to the phase's own
    // variables, RHOV and MWV here, RHOL and MWL in the liquid blocks.
    Links l{p, once, c, is(&R::VALIDPHASES, "Vapor-Only")};
    l.link("QZ_Eqn1", 176, e->*&E::T - m(&R::T));
    l.link("QZ_Eqn2", 177, e->*&E::P - m(&R::P));
    l.linkEach("QZ_Eqn3", 178, e, [&] { return e.at(&E::Y, c) - Z(); });
    l.link("QZ_Eqn4", 179, e->*&E::H - m(&R::H));
    l.link("QZ_Eqn5", 180, e->*&E::RHO - m(&R::RHOV));
    l.link("QZ_Eqn6", 181, e->*&E::MW - m(&R::MWV));
  }
  {
    using E = QZ_PROPS_LIQUID;
    const auto e = at(&R::PLIQ, 1);
    Links l{p, once, c, liquidOnly && noTrue};
    l.link("QZ_Eqn7", 182, e->*&E::T - m(&R::T));
    l.link("QZ_Eqn8", 183, e->*&E::P - m(&R::P));
    l.linkEach("QZ_Eqn9", 184, e, [&] { return e.at(&E::X, c) - Z(); });
    l.link("QZ_Eqn10", 185, e->*&E::H - m(&R::H));
    l.link("QZ_Eqn11", 186, e->*&E::RHO - m(&R::RHOL));
    l.link("QZ_Eqn12", 187, e->*&E::MW - m(&R::MWL));
  }
  {
    using E = QZ_PROPS_EFLASH;
    const auto e = at(&R::PELIQ, 1);
    // Takes the place of the PLIQ block when TRUECOMPS is "Yes". The variables with the suffix S
    // go to the same Z, H, RHOL and MWL, so equations that read those need not know which element
    // is in use.
    Links l{p, once, c, liquidOnly && yesTrue};
    l.link("QZ_Eqn13", 188, e->*&E::T - m(&R::T));
    l.link("QZ_Eqn14", 189, e->*&E::P - m(&R::P));
    l.linkEach("QZ_Eqn15", 190, e, [&] { return e.at(&E::XS, c) - Z(); });
    l.link("QZ_Eqn16", 191, e->*&E::HLS - m(&R::H));
    l.link("QZ_Eqn17", 192, e->*&E::RHOLS - m(&R::RHOL));
    l.link("QZ_Eqn18", 193, e->*&E::MWLS - m(&R::MWL));
    // Only the two blocks built on this element type tie RATEELEC; in the other phase cases this
    // function gives it no equation.
    l.linkEach("QZ_Eqn19", 194, e, [&] { return e.at(&E::GEN, c) - at(&R::RATEELEC, c); });
  }
  {
    using E = QZ_PROPS_LWE;
    const auto e = at(&R::PLIQW, 1);
    // The cases with liquid but no vapour tie the element to P and Z. With two liquids they also
    // tie LF1, LF2 and the overall H, besides the properties of each liquid.
    Links l{p, once, c, is(&R::VALIDPHASES, "Liquid-FreeWater")};
    l.link("QZ_Eqn20", 195, e->*&E::T - m(&R::T));
    l.link("QZ_Eqn21", 196, e->*&E::P - m(&R::P));
    l.linkEach("QZ_Eqn22", 197, e, [&] { return e.at(&E::Z, c) - Z(); });
    l.linkEach("QZ_Eqn23", 198, e, [&] { return e.at(&E::X1, c) - X1(); });
    l.linkEach("QZ_Eqn24", 199, e, [&] { return e.at(&E::X2, c) - X2(); });
    l.link("QZ_Eqn25", 200, e->*&E::LF1 - m(&R::LF1));
    l.link("QZ_Eqn26", 201, e->*&E::LF2 - m(&R::LF2));
    l.link("QZ_Eqn27", 202, e->*&E::H - m(&R::H));
    l.link("QZ_Eqn28", 203, e->*&E::HL1 - m(&R::HL1));
    l.link("QZ_Eqn29", 204, e->*&E::RHOL1 - m(&R::RHOL1));
    l.link("QZ_Eqn30", 205, e->*&E::MWL1 - m(&R::MWL1));
    l.link("QZ_Eqn31", 206, e->*&E::HL2 - m(&R::HL2));
    l.link("QZ_Eqn32", 207, e->*&E::RHOL2 - m(&R::RHOL2));
    l.link("QZ_Eqn33", 208, e->*&E::MWL2 - m(&R::MWL2));
  }
  {
    using E = QZ_PROPS_FLASH2;
    const auto e = at(&R::PFLASH2, 1);
    // From here on, the four blocks with a vapour differ from the liquid ones: the element's
    // pressure is tied to PPR, not to P, and neither Z, the overall H nor a phase fraction is
    // linked. Those must get their equations elsewhere.
    Links l{p, once, c, vaporLiquid && noTrue};
    l.link("QZ_Eqn34", 209, e->*&E::T - m(&R::T));
    l.link("QZ_Eqn35", 210, e->*&E::P - m(&R::PPR));
    l.linkEach("QZ_Eqn36", 211, e, [&] { return e.at(&E::Y, c) - Y(); });
    l.linkEach("QZ_Eqn37", 212, e, [&] { return e.at(&E::X, c) - X(); });
    l.link("QZ_Eqn38", 213, e->*&E::HL - m(&R::HL));
    l.link("QZ_Eqn39", 214, e->*&E::RHOL - m(&R::RHOL));
    l.link("QZ_Eqn40", 215, e->*&E::MWL - m(&R::MWL));
    l.link("QZ_Eqn41", 216, e->*&E::HV - m(&R::HV));
    l.link("QZ_Eqn42", 217, e->*&E::RHOV - m(&R::RHOV));
    l.link("QZ_Eqn43", 218, e->*&E::MWV - m(&R::MWV));
  }
  {
    using E = QZ_PROPS_EFLASH;
    const auto e = at(&R::PEFLASH2, 1);
    Links l{p, once, c, vaporLiquid && yesTrue};
    l.link("QZ_Eqn44", 219, e->*&E::T - m(&R::T));
    l.link("QZ_Eqn45", 220, e->*&E::P - m(&R::PPR));
    l.linkEach("QZ_Eqn46", 221, e, [&] { return e.at(&E::Y, c) - Y(); });
    // XS is matched with the reactor's X, as the plain flash does with its own X, so the
    // composition equations hold for either setting of TRUECOMPS.
    l.linkEach("QZ_Eqn47", 222, e, [&] { return e.at(&E::XS, c) - X(); });
    l.link("QZ_Eqn48", 223, e->*&E::HLS - m(&R::HL));
    l.link("QZ_Eqn49", 224, e->*&E::RHOLS - m(&R::RHOL));
    l.link("QZ_Eqn50", 225, e->*&E::MWLS - m(&R::MWL));
    l.link("QZ_Eqn51", 226, e->*&E::HV - m(&R::HV));
    l.link("QZ_Eqn52", 227, e->*&E::RHOV - m(&R::RHOV));
    l.link("QZ_Eqn53", 228, e->*&E::MWV - m(&R::MWV));
    l.linkEach("QZ_Eqn54", 229, e, [&] { return e.at(&E::GEN, c) - at(&R::RATEELEC, c); });
  }
  {
    using E = QZ_PROPS_FLASH2W;
    const auto e = at(&R::PFLASH2W, 1);
    Links l{p, once, c, is(&R::VALIDPHASES, "Vapor-Liquid-FreeWater")};
    l.link("QZ_Eqn55", 230, e->*&E::T - m(&R::T));
    l.link("QZ_Eqn56", 231, e->*&E::P - m(&R::PPR));
    l.linkEach("QZ_Eqn57", 232, e, [&] { return e.at(&E::Y, c) - Y(); });
    l.linkEach("QZ_Eqn58", 233, e, [&] { return e.at(&E::X1, c) - X1(); });
    l.linkEach("QZ_Eqn59", 234, e, [&] { return e.at(&E::X2, c) - X2(); });
    l.link("QZ_Eqn60", 235, e->*&E::HL1 - m(&R::HL1));
    l.link("QZ_Eqn61", 236, e->*&E::RHOL1 - m(&R::RHOL1));
    l.link("QZ_Eqn62", 237, e->*&E::MWL1 - m(&R::MWL1));
    l.link("QZ_Eqn63", 238, e->*&E::HL2 - m(&R::HL2));
    l.link("QZ_Eqn64", 239, e->*&E::RHOL2 - m(&R::RHOL2));
    l.link("QZ_Eqn65", 240, e->*&E::MWL2 - m(&R::MWL2));
    l.link("QZ_Eqn66", 241, e->*&E::HV - m(&R::HV));
    l.link("QZ_Eqn67", 242, e->*&E::RHOV - m(&R::RHOV));
    l.link("QZ_Eqn68", 243, e->*&E::MWV - m(&R::MWV));
  }
  {
    using E = QZ_PROPS_FLASH3;
    const auto e = at(&R::PFLASH3, 1);
    // The same fourteen links as the free-water block above, to the same reactor variables; only
    // the element differs. A link added to one block is probably needed in the other too.
    Links l{p, once, c, is(&R::VALIDPHASES, "Vapor-Liquid-Liquid")};
    l.link("QZ_Eqn69", 244, e->*&E::T - m(&R::T));
    l.link("QZ_Eqn70", 245, e->*&E::P - m(&R::PPR));
    l.linkEach("QZ_Eqn71", 246, e, [&] { return e.at(&E::Y, c) - Y(); });
    l.linkEach("QZ_Eqn72", 247, e, [&] { return e.at(&E::X1, c) - X1(); });
    l.linkEach("QZ_Eqn73", 248, e, [&] { return e.at(&E::X2, c) - X2(); });
    l.link("QZ_Eqn74", 249, e->*&E::HL1 - m(&R::HL1));
    l.link("QZ_Eqn75", 250, e->*&E::RHOL1 - m(&R::RHOL1));
    l.link("QZ_Eqn76", 251, e->*&E::MWL1 - m(&R::MWL1));
    l.link("QZ_Eqn77", 252, e->*&E::HL2 - m(&R::HL2));
    l.link("QZ_Eqn78", 253, e->*&E::RHOL2 - m(&R::RHOL2));
    l.link("QZ_Eqn79", 254, e->*&E::MWL2 - m(&R::MWL2));
    l.link("QZ_Eqn80", 255, e->*&E::HV - m(&R::HV));
    l.link("QZ_Eqn81", 256, e->*&E::RHOV - m(&R::RHOV));
    l.link("QZ_Eqn82", 257, e->*&E::MWV - m(&R::MWV));
  }
  {
    using E = QZ_PROPS_LLE;
    const auto e = at(&R::PLIQL2, 1);
    // Repeats the fourteen links of the Liquid-FreeWater block for another element, with each
    // group number 63 higher, as 195 and 258 show for T.
    Links l{p, once, c, is(&R::VALIDPHASES, "Liquid-Liquid")};
    l.link("QZ_Eqn83", 258, e->*&E::T - m(&R::T));
    l.link("QZ_Eqn84", 259, e->*&E::P - m(&R::P));
    l.linkEach("QZ_Eqn85", 260, e, [&] { return e.at(&E::Z, c) - Z(); });
    l.linkEach("QZ_Eqn86", 261, e, [&] { return e.at(&E::X1, c) - X1(); });
    l.linkEach("QZ_Eqn87", 262, e, [&] { return e.at(&E::X2, c) - X2(); });
    l.link("QZ_Eqn88", 263, e->*&E::LF1 - m(&R::LF1));
    l.link("QZ_Eqn89", 264, e->*&E::LF2 - m(&R::LF2));
    l.link("QZ_Eqn90", 265, e->*&E::H - m(&R::H));
    l.link("QZ_Eqn91", 266, e->*&E::HL1 - m(&R::HL1));
    l.link("QZ_Eqn92", 267, e->*&E::RHOL1 - m(&R::RHOL1));
    l.link("QZ_Eqn93", 268, e->*&E::MWL1 - m(&R::MWL1));
    l.link("QZ_Eqn94", 269, e->*&E::HL2 - m(&R::HL2));
    l.link("QZ_Eqn95", 270, e->*&E::RHOL2 - m(&R::RHOL2));
    l.link("QZ_Eqn96", 271, e->*&E::MWL2 - m(&R::MWL2));
  }
}

// These links stand outside any phase test. They give each user reaction T, P and Z in every phase
// case, while what depends on the phases is linked in user_reactions_totals.cpp.
void userReactionLinks(Program& p, TextIndex c) {
  using E = QZ_USERREACTION;
  const IntIndex t = p.intIndex(), j = p.intIndex();
  // Each statement runs its own loops over the types and the literal {1}.
  auto each = [&](const std::function<void()>& body) {
    p.loop({over(t, m(&R::NURTYPE).set()), over(j, integers("1\""))}, body);
  };
  each([&] { p.eq("QZ_Eqn97", 272, at(&R::USR, t, j)->*&E::T - m(&R::T)); });
  each([&] { p.eq("QZ_Eqn98", 273, at(&R::USR, t, j)->*&E::P - m(&R::P)); });
  // The component loop sits inside the loops over t and j because the component set belongs to the
  // element they select, and may differ from one type to the next.
  each([&] {
    p.loop(over(c, intersect(componentsOf(at(&R::USR, t, j)), components())),
           [&] { p.eq("QZ_Eqn99", 274, at(&R::USR, t, j).at(&E::Z, c) - at(&R::Z, c)); });
  });
}

// The fire case: a fire heat load in the cases with a vapour and a single liquid phase.
void fire(Program& p, IntIndex once) {
  using E = QZ_FIRECALCS;
  // Of the seven phase values linked above, five are ruled out, which leaves Vapor-Liquid and
  // Vapor-Liquid-Liquid. Because the test works by exclusion, a new phase value would count as a
  // fire case until it is added here.
  const Condition fireCase =
      isTrue(m(&R::DOFIRECALCS)) && !is(&R::VALIDPHASES, "Vapor-Only") &&
      !is(&R::VALIDPHASES, "Liquid-Only") && !is(&R::VALIDPHASES, "Liquid-FreeWater") &&
      !is(&R::VALIDPHASES, "Liquid-Liquid") && !is(&R::VALIDPHASES, "Vapor-Liquid-FreeWater");
  const auto e = at(&R::FIRELOADS, 1);
  Links l{p, once, {}, fireCase};
  l.link("QZ_Eqn100", 275, e->*&E::L_TANK - m(&R::L));
  l.link("QZ_Eqn101", 276, e->*&E::D_TANK - m(&R::DIAM));
  l.link("QZ_Eqn102", 277, e->*&E::ENVFACTOR - m(&R::ENVFACTOR));
  l.link("QZ_Eqn103", 278, e->*&E::HEATLOAD - m(&R::HEATLOAD));
  l.link("QZ_Eqn104", 279, e->*&E::LEVEL - m(&R::LEVEL));

  const Condition vertical = is(&R::VSTYPE, "Vertical");
  // A when is used here instead of the guard because QFIRE needs an equation on both sides: the
  // scaled heat load in the fire case, and zero otherwise.
  p.when(fireCase, [&] {
     p.eq("QZ_Eqn105", 280, m(&R::QFIRE) - f17(m(&R::FIREACTIVE)) * m(&R::HEATLOAD));
     // The first two standards tie DESIGNP, and ELEVATION only for a vertical vessel. API-521 ties
     // ELEVATION whatever the orientation and leaves DESIGNP alone. Another value adds no
     // equation.
     p.when(is(&R::FIRESTANDARD, "NFPA-30"),
            [&] {
              p.eq("QZ_Eqn106", 280, e->*&E::DESIGNP - m(&R::DESIGNP));
              p.when(vertical, [&] { p.eq("QZ_Eqn107", 280, e->*&E::ELEVATION - m(&R::ELEVATION)); });
            })
         .elseIf(is(&R::FIRESTANDARD, "API-2000"),
                 [&] {
                   p.eq("QZ_Eqn108", 280, e->*&E::DESIGNP - m(&R::DESIGNP));
                   p.when(vertical, [&] { p.eq("QZ_Eqn109", 280, e->*&E::ELEVATION - m(&R::ELEVATION)); });
                 })
         .elseIf(is(&R::FIRESTANDARD, "API-521"),
                 [&] { p.eq("QZ_Eqn110", 280, e->*&E::ELEVATION - m(&R::ELEVATION)); });
   }).otherwise([&] { p.eq("QZ_Eqn111", 280, single(m(&R::QFIRE))); });
  // This stands outside the fire test and relies on QFIRE having a value in both branches. Terms
  // are added with their own signs: Q 100, QCOOL -20, Q_INT 5, QENV -3 and QFIRE 0 give a QTOTAL
  // of 82.
  p.eq("QZ_Eqn112", 281,
       m(&R::QTOTAL) - ((m(&R::Q) + m(&R::QCOOL)) + ((m(&R::Q_INT) + m(&R::QENV)) + m(&R::QFIRE))));
}

}  // namespace

// The guard index and component index are made once and reused, since each statement binds them
// afresh. The calls follow the order of the equation names and group numbers.
void declareSubmodelLinks(Program& p) {
  const IntIndex once = p.intIndex();
  const TextIndex c = p.textIndex();
  submodelPhaseLinks(p, once, c);
  userReactionLinks(p, c);
  fire(p, once);
}

}  // namespace vorta3::reactor_equations
