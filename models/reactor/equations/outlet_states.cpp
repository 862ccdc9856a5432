// The composition, molar enthalpy and molar volume of every outlet connection: the mixture at
// initialisation and in the one-phase cases; in the two-liquid cases what each product connection
// draws; in the vapour-liquid cases each product's phase (a "Mixed" product by its flow), and the
// liquid and vapour outlets' own phase or a mix by their outlet fractions.
#include <array>
#include <functional>

#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

using Multiport = QZ_QZ_MOMATERIALPORTRPREV R::*;

// The statements of the connections k of one outlet.
struct Outlet {
  // Held by reference, so an Outlet must not outlive the Program it was built with.
  Program& p;
  Multiport port;
  TextIndex k, c;

  // Built afresh from port and k on each call, so F, H, V and Z refer to whichever connection the
  // enclosing loop has bound to k. Use them only in a body run by each.
  Ref<Port> conn() const { return connection(port, k); }
  Expr F() const { return conn()->*&QZ_MAINPORT::F; }
  Expr H() const { return conn()->*&QZ_MAINPORT::H; }
  Expr V() const { return conn()->*&QZ_MOLEFRACTIONPORT::V; }
  // Needs c bound as well as k, so it belongs inside a residual handed to composition.
  Expr Z() const { return conn().at(&QZ_MAINPORT::Z, c); }

  void each(const std::function<void()>& body) const { p.loop(over(k, connectionSet(port)), body); }
  // One statement per component the connection shares with the reactor.
  void composition(const char* name, const std::function<Expr()>& residual) const {
    // The intersection keeps c to components that both lists hold, so neither side is indexed by a
    // component it lacks. The residual comes as a callable so that it is built inside the loop
    // body, where c is bound.
    p.loop(over(c, intersect(componentsOf(conn()), components())), [&] { p.eq(name, 340, residual()); });
  }
  template <class A>
  void compositionOf(const char* name, A R::*fractions) const {
    composition(name, [&] { return Z() - at(fractions, c); });
  }
  void enthalpy(const char* name, Expr h) const { p.eq(name, 340, H() - h); }
  // Makes V the reciprocal of the density: a density of 20 gives V = 0.05. Written as a product,
  // the residual stays finite even at zero density.
  void volume(const char* name, Expr density) const { p.eq(name, 340, 1.0 - V() * density); }

  // Composition, enthalpy and volume of one phase.
  template <class A>
  void state(const char* z, const char* h, const char* v, A R::*fractions, Expr enthalpyOf,
             Expr density) const {
    compositionOf(z, fractions);
    enthalpy(h, enthalpyOf);
    volume(v, density);
  }
  // The same with the volume first.
  template <class A>
  void stateVolumeFirst(const char* v, const char* z, const char* h, A R::*fractions, Expr enthalpyOf,
                        Expr density) const {
    // The name parameters follow the statement order, here volume, composition, enthalpy.
    // Exchanging a call to this method for one to state without reordering the names would attach
    // them to the wrong relations.
    volume(v, density);
    compositionOf(z, fractions);
    enthalpy(h, enthalpyOf);
  }
};

// The chains that use this test have no closing otherwise, so a connection whose P_OUTPHASE
// matches none of their literals gets no state statements from them.
Condition productPhase(TextIndex k, const char* phase) { return equals(at(&R::P_OUTPHASE, k), phase); }

// P_OUTPHASE is not consulted here: even a product set to "Liquid2" starts from the reactor's Z, H
// and RHO.
void initialisation(const Outlet& product, const Outlet& liquid, const Outlet& vapour) {
  const Expr H = m(&R::H), RHO = m(&R::RHO);
  product.each([&] { product.state("QZ_Eqn784", "QZ_Eqn785", "QZ_Eqn786", &R::Z, H, RHO); });
  liquid.each([&] { liquid.state("QZ_Eqn787", "QZ_Eqn788", "QZ_Eqn789", &R::Z, H, RHO); });
  vapour.each([&] { vapour.state("QZ_Eqn790", "QZ_Eqn791", "QZ_Eqn792", &R::Z, H, RHO); });
}

void onePhase(const Outlet& product, const Outlet& liquid, const Outlet& vapour) {
  const Expr H = m(&R::H), RHO = m(&R::RHO);
  product.each([&] { product.state("QZ_Eqn793", "QZ_Eqn794", "QZ_Eqn795", &R::Z, H, RHO); });
  liquid.each([&] { liquid.state("QZ_Eqn796", "QZ_Eqn797", "QZ_Eqn798", &R::Z, H, RHO); });
  // No statement ties a vapour outlet's enthalpy here.
  vapour.each([&] {
    vapour.volume("QZ_Eqn799", RHO);
    vapour.compositionOf("QZ_Eqn800", &R::Z);
  });
}

// Only "Liquid1" and "Liquid2" products see an individual liquid; "Mixed", "Liquid" and "Vapor"
// all resolve to the mixture values, under different equation names. A "Liquid2" product, for
// instance, takes X2, HL2 and the reciprocal of RHOL2.
void twoLiquids(Program& p, const Outlet& product, const Outlet& liquid, const Outlet& vapour) {
  const Expr H = m(&R::H), RHO = m(&R::RHO);
  const TextIndex k = product.k;
  product.each([&] {
    p.when(productPhase(k, "Mixed"),
           [&] { product.state("QZ_Eqn802", "QZ_Eqn803", "QZ_Eqn804", &R::Z, H, RHO); })
        .elseIf(productPhase(k, "Liquid"),
                [&] { product.state("QZ_Eqn805", "QZ_Eqn806", "QZ_Eqn807", &R::Z, H, RHO); })
        .elseIf(
            productPhase(k, "Liquid1"),
            [&] { product.state("QZ_Eqn808", "QZ_Eqn809", "QZ_Eqn810", &R::X1, m(&R::HL1), m(&R::RHOL1)); })
        .elseIf(
            productPhase(k, "Liquid2"),
            [&] { product.state("QZ_Eqn811", "QZ_Eqn812", "QZ_Eqn813", &R::X2, m(&R::HL2), m(&R::RHOL2)); })
        .elseIf(productPhase(k, "Vapor"),
                [&] { product.state("QZ_Eqn814", "QZ_Eqn815", "QZ_Eqn816", &R::Z, H, RHO); });
  });
  p.when(notEmpty(connectionSet(&R::OUT_L)),
         [&] { liquid.each([&] { liquid.state("QZ_Eqn817", "QZ_Eqn818", "QZ_Eqn819", &R::Z, H, RHO); }); });
  // As in onePhase, these connections get volume and composition but no enthalpy statement.
  vapour.each([&] {
    vapour.volume("QZ_Eqn820", RHO);
    vapour.compositionOf("QZ_Eqn821", &R::Z);
  });
}

// A "Mixed" product takes the vapour and liquid outflows while its flow exceeds EPS, else the mixture.
void mixedProduct(Program& p, const Outlet& product) {
  const Expr FV_OUT = m(&R::FV_OUT), FL_OUT = m(&R::FL_OUT);
  const TextIndex c = product.c;
  // The test is on a flow that varies with the solution, not on a text setting. Both branches
  // therefore give the same relations, composition, enthalpy and volume; keep them matched when
  // changing either, so that crossing EPS does not change the number of equations.
  p.conditional(
      "QZ_If383", product.F() > global(&R::EPS),
      [&] {
        // A component balance left multiplied by F. With FV_OUT 4, FL_OUT 6, F 10, Y 0.9 and X 0.4
        // it reads 10 Z = 3.6 + 2.4, so Z = 0.6. At zero flow the product F Z vanishes and Z would
        // be undetermined, which is why the other branch falls back on the mixture.
        product.composition("QZ_Eqn823", [&] {
          return product.F() * product.Z() - (FV_OUT * at(&R::Y, c) + FL_OUT * at(&R::X, c));
        });
        p.eq("QZ_Eqn824", 340, product.F() * product.H() - (FV_OUT * m(&R::HV) + FL_OUT * m(&R::HL)));
        // Each phase flow divided by its molar density is a volume flow, and their sum over F is
        // the molar volume. Flows of 4 and 6 at densities 0.05 and 20 give 80 + 0.3, so V = 8.03
        // for F = 10.
        p.eq("QZ_Eqn825", 340, product.F() * product.V() - (FV_OUT / m(&R::RHOV) + FL_OUT / m(&R::RHOL)));
      },
      [&] { product.state("QZ_Eqn826", "QZ_Eqn827", "QZ_Eqn828", &R::Z, m(&R::H), m(&R::RHO)); });
}

// A liquid or vapour outlet that carries a mix of vapour and liquid by its own vapour fraction W.
template <class W>
void vapourLiquidMix(const Outlet& outlet, W R::*fraction, const char* v, const char* z, const char* h) {
  const TextIndex c = outlet.c;
  // The fraction is indexed by connection, so two connections of the same outlet can carry
  // different mixes.
  const auto w = [&] { return at(fraction, outlet.k); };
  // Molar volumes, not densities, are averaged by mole fraction. With W 0.25, RHOV 0.1 and RHOL
  // 20, V is 2.5 + 0.0375 = 2.5375. At W = 1 the three relations reduce to the pure vapour state,
  // at W = 0 to the pure liquid.
  outlet.p.eq(v, 340, outlet.V() - (w() / m(&R::RHOV) + (1 - w()) / m(&R::RHOL)));
  outlet.composition(z, [&] { return outlet.Z() - (at(&R::Y, c) * w() + at(&R::X, c) * (1 - w())); });
  outlet.p.eq(h, 340, outlet.H() - (m(&R::HV) * w() + m(&R::HL) * (1 - w())));
}

// The same with the liquid split into liquid 1 (fraction B, the reactor's BETA plus a slack) and 2.
template <class W, class B, class S>
void threePhaseMix(const Outlet& outlet, W R::*fraction, B R::*beta, S R::*slack,
                   const std::array<const char*, 4>& names) {
  // The entries of names are used in the order split, volume, composition, enthalpy.
  const TextIndex c = outlet.c, k = outlet.k;
  const auto w = [&] { return at(fraction, k); };
  const auto b = [&] { return at(beta, k); };
  Program& p = outlet.p;
  // Ties the connection's own split, which the three relations below use as a weight. A zero slack
  // reproduces the reactor's split; BETA 0.6 with slack 0.1 gives 0.7.
  p.eq(names[0], 340, b() - (m(&R::BETA) + at(slack, k)));
  // The weights are w for vapour, b(1 - w) for liquid 1 and (1 - b)(1 - w) for liquid 2, and they
  // add up to one: w 0.2 and b 0.75 give 0.2, 0.6 and 0.2. Composition and enthalpy below must
  // keep the same weights, or the outlet would describe three different mixes.
  p.eq(names[1], 340,
       outlet.V() -
           (w() / m(&R::RHOV) + b() * (1 - w()) / m(&R::RHOL1) + (1 - b()) * (1 - w()) / m(&R::RHOL2)));
  outlet.composition(names[2], [&] {
    return outlet.Z() -
           (at(&R::Y, c) * w() + b() * at(&R::X1, c) * (1 - w()) + (1 - b()) * at(&R::X2, c) * (1 - w()));
  });
  p.eq(names[3], 340,
       outlet.H() - (m(&R::HV) * w() + b() * m(&R::HL1) * (1 - w()) + (1 - b()) * m(&R::HL2) * (1 - w())));
}

// Products are settled by P_OUTPHASE alone, whatever DISENGSWT says. The liquid and vapour outlets
// depend on DISENGSWT first and then on VALIDPHASES.
void vapourLiquid(Program& p, const Outlet& product, const Outlet& liquid, const Outlet& vapour) {
  const TextIndex k = product.k;
  product.each([&] {
    p.when(productPhase(k, "Mixed"), [&] { mixedProduct(p, product); })
        .elseIf(productPhase(k, "Vapor"),
                [&] {
                  product.stateVolumeFirst("QZ_Eqn829", "QZ_Eqn830", "QZ_Eqn831", &R::Y, m(&R::HV),
                                           m(&R::RHOV));
                })
        .elseIf(productPhase(k, "Liquid"),
                [&] {
                  product.stateVolumeFirst("QZ_Eqn832", "QZ_Eqn833", "QZ_Eqn834", &R::X, m(&R::HL),
                                           m(&R::RHOL));
                })
        .elseIf(productPhase(k, "Liquid1"),
                [&] {
                  product.stateVolumeFirst("QZ_Eqn835", "QZ_Eqn836", "QZ_Eqn837", &R::X1, m(&R::HL1),
                                           m(&R::RHOL1));
                })
        .elseIf(productPhase(k, "Liquid2"), [&] {
          product.stateVolumeFirst("QZ_Eqn838", "QZ_Eqn839", "QZ_Eqn840", &R::X2, m(&R::HL2), m(&R::RHOL2));
        });
  });
  // With "No" each outlet carries its own phase undiluted. Otherwise it can carry some of the
  // other phase, and the number of liquids decides which mix applies.
  p.when(is(&R::DISENGSWT, "No"),
         [&] {
           liquid.each([&] {
             liquid.stateVolumeFirst("QZ_Eqn841", "QZ_Eqn842", "QZ_Eqn843", &R::X, m(&R::HL), m(&R::RHOL));
           });
           vapour.each([&] {
             vapour.stateVolumeFirst("QZ_Eqn844", "QZ_Eqn845", "QZ_Eqn846", &R::Y, m(&R::HV), m(&R::RHOV));
           });
         })
      .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid"),
              [&] {
                liquid.each(
                    [&] { vapourLiquidMix(liquid, &R::VF_OUT_L, "QZ_Eqn847", "QZ_Eqn848", "QZ_Eqn849"); });
                vapour.each(
                    [&] { vapourLiquidMix(vapour, &R::VF_OUT_V, "QZ_Eqn850", "QZ_Eqn851", "QZ_Eqn852"); });
              })
      .otherwise([&] {
        // The nested bodies capture these arrays by reference, so they rely on each running its
        // body before it returns.
        const std::array<const char*, 4> liquidNames = {"QZ_Eqn853", "QZ_Eqn854", "QZ_Eqn855", "QZ_Eqn856"};
        const std::array<const char*, 4> vapourNames = {"QZ_Eqn857", "QZ_Eqn858", "QZ_Eqn859", "QZ_Eqn860"};
        liquid.each(
            [&] { threePhaseMix(liquid, &R::VF_OUT_L, &R::BETA_OUT_L, &R::BETA_OUT_L_SLACK, liquidNames); });
        vapour.each(
            [&] { threePhaseMix(vapour, &R::VF_OUT_V, &R::BETA_OUT_V, &R::BETA_OUT_V_SLACK, vapourNames); });
      });
}

}  // namespace

void declareOutletStates(Program& p) {
  const TextIndex k = p.textIndex(), c = p.textIndex();
  // One pair of indices serves all three outlets because their connection loops follow one another
  // and never nest; c is bound only inside a connection loop.
  const Outlet product{p, &R::OUT_P, k, c}, liquid{p, &R::OUT_L, k, c}, vapour{p, &R::OUT_V, k, c};
  // INIT is tested first, so an initialising reactor takes the mixture whatever its VALIDPHASES.
  // The last branch takes every value of VALIDPHASES not named above it.
  p.when(!is(&R::INIT, "No"), [&] { initialisation(product, liquid, vapour); })
      .elseIf(oneOf(m(&R::VALIDPHASES), {"Vapor-Only", "Liquid-Only"}),
              [&] { onePhase(product, liquid, vapour); })
      .elseIf(oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid"}),
              [&] { twoLiquids(p, product, liquid, vapour); })
      .otherwise([&] { vapourLiquid(p, product, liquid, vapour); });
}

}  // namespace vorta3::reactor_equations
