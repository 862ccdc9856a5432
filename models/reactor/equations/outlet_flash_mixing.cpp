// Outlet-flash links and inlet dummies; the mass holdups and, for initialisation, the mixing of the
// feeds into the reactor's inlet and the split of the inlet flow over the products.
#include <string>

#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

// Tests for exactly "No"; with another value the callers take their otherwise branch.
Condition no(auto option) { return is(option, "No"); }

std::string eqn(int n) { return "QZ_Eqn" + std::to_string(n); }

// The flash of a case with two liquids, tied to the reactor's holdup or to the outlet stream. The
// three-phase and the free-water flash state the same 22 rows from the number first on.
template <class E>
void twoLiquidFlash(Program& p, TextIndex c, const Ref<E>& e, int first) {
  const Expr VF = m(&R::VF), LF1 = m(&R::LF1), LF2 = m(&R::LF2), H = m(&R::H);
  const Expr VF_OUT = m(&R::VF_OUT), LF1_OUT = m(&R::LF1_OUT), LF2_OUT = m(&R::LF2_OUT), H_OUT = m(&R::H_OUT);
  const Expr FV_OUT = m(&R::FV_OUT), FL1_OUT = m(&R::FL1_OUT), FL2_OUT = m(&R::FL2_OUT);
  const Expr EPS = global(&R::EPS);
  // Compositions are tied just for components that both the flash element and the reactor have.
  const SetSource shared = intersect(componentsOf(e), components());
  // The offsets 0 to 21 keep the two uses apart: a first of 137 ends at 158, and the free-water
  // flash starts at 159. A further row would collide with the next block's names.
  auto eq = [&](int n, Expr residual) { p.eq(eqn(first + n), 282, std::move(residual)); };
  auto each = [&](SetSource set, int n, const std::function<Expr()>& residual) {
    p.loop(over(c, set), [&] { eq(n, residual()); });
  };
  // Here the flash works on the holdup itself. In the other branch it works on the outlet stream,
  // and further equations relate that stream to the holdup.
  p.when(no(&R::ISEXPORTEDSSMODEL), [&] {
     eq(0, e->*&E::VF - VF);
     eq(1, e->*&E::LF1 - LF1);
     eq(2, e->*&E::LF2 - LF2);
     eq(3, e->*&E::H - H);
     each(shared, 4, [&] { return e.at(&E::Z, c) - at(&R::Z, c); });
   }).otherwise([&] {
    // The outlet fractions come from the phase flows: 2, 3 and 5 give VF_OUT = 0.2 and LF1_OUT =
    // 0.3. LF2_OUT has no ratio of its own and is tied to the flash's LF2 below.
    eq(5, VF_OUT - FV_OUT / ((FV_OUT + FL1_OUT) + FL2_OUT));
    eq(6, LF1_OUT - FL1_OUT / ((FV_OUT + FL1_OUT) + FL2_OUT));
    eq(7, m(&R::FL_OUT) - (FL1_OUT + FL2_OUT));
    eq(8, e->*&E::VF - VF_OUT);
    eq(9, e->*&E::LF1 - LF1_OUT);
    eq(10, e->*&E::LF2 - LF2_OUT);
    eq(11, e->*&E::H - H_OUT);
    each(shared, 12, [&] { return e.at(&E::Z, c) - at(&R::Z_OUT, c); });
    // Without a phase volume specification the outlet has the holdup's phase fractions, enthalpy
    // and composition. With one they may differ, so the holdup's enthalpy and composition are
    // built from its phases instead.
    p.when(no(&R::PHASEVOLSPEC), [&] {
       eq(13, VF - VF_OUT);
       eq(14, LF1 - LF1_OUT);
       eq(15, LF2 - LF2_OUT);
       eq(16, H - H_OUT);
       each(components(), 17, [&] { return at(&R::Z, c) - at(&R::Z_OUT, c); });
     }).otherwise([&] {
      eq(18, -1.0 + sum({over(c, components())}, at(&R::Z_OUT, c)));
      // Both sides are liquid 1's share of the liquid, so the two liquids leave in the proportion
      // they are held: LF1 = 0.1 and LF2 = 0.3 match flows of 5 and 15. EPS keeps the ratios
      // defined when there is no liquid.
      eq(19, LF1 / ((LF1 + LF2) + EPS) - FL1_OUT / ((FL1_OUT + FL2_OUT) + EPS));
      eq(20, H - ((VF * m(&R::HV) + LF1 * m(&R::HL1)) + LF2 * m(&R::HL2)));
      // The overall composition is the phase compositions weighted by their fractions of the
      // holdup.
      each(components(), 21,
           [&] { return at(&R::Z, c) - ((LF1 * at(&R::X1, c) + LF2 * at(&R::X2, c)) + VF * at(&R::Y, c)); });
    });
  });
}

// The vapour-liquid flash: the ordinary or the electrolyte element by TRUECOMPS.
void vaporLiquidFlash(Program& p, TextIndex c) {
  using F = QZ_PROPS_FLASH2;
  using EF = QZ_PROPS_EFLASH;
  // Both elements are referenced here, but TRUECOMPS decides which one receives equations.
  const auto f = at(&R::PFLASH2, 1);
  const auto ef = at(&R::PEFLASH2, 1);
  const Expr VF = m(&R::VF), LF = m(&R::LF), H = m(&R::H);
  const Expr VF_OUT = m(&R::VF_OUT), LF_OUT = m(&R::LF_OUT), H_OUT = m(&R::H_OUT), FV_OUT = m(&R::FV_OUT);
  auto each = [&](SetSource set, const char* name, const std::function<Expr()>& residual) {
    p.loop(over(c, set), [&] { p.eq(name, 282, residual()); });
  };
  const SetSource fShared = intersect(componentsOf(f), components());
  const SetSource efShared = intersect(componentsOf(ef), components());
  p.when(no(&R::ISEXPORTEDSSMODEL), [&] {
     p.when(no(&R::TRUECOMPS), [&] {
        p.eq("QZ_Eqn113", 282, f->*&F::VF - VF);
        p.eq("QZ_Eqn114", 282, f->*&F::LF - LF);
        p.eq("QZ_Eqn115", 282, f->*&F::H - H);
        each(fShared, "QZ_Eqn116", [&] { return f.at(&F::Z, c) - at(&R::Z, c); });
      }).otherwise([&] {
       // The electrolyte element has its own names for the same ties: LSF is matched to LF, HT to
       // H and ZT to Z.
       p.eq("QZ_Eqn117", 282, ef->*&EF::VF - VF);
       p.eq("QZ_Eqn118", 282, ef->*&EF::LSF - LF);
       p.eq("QZ_Eqn119", 282, ef->*&EF::HT - H);
       each(efShared, "QZ_Eqn120", [&] { return ef.at(&EF::ZT, c) - at(&R::Z, c); });
     });
   }).otherwise([&] {
    // LF_OUT gets no flow ratio; it is tied to the liquid fraction of the chosen flash element.
    p.eq("QZ_Eqn121", 282, VF_OUT - FV_OUT / (FV_OUT + m(&R::FL_OUT)));
    p.when(no(&R::TRUECOMPS), [&] {
       p.eq("QZ_Eqn122", 282, f->*&F::VF - VF_OUT);
       p.eq("QZ_Eqn123", 282, f->*&F::LF - LF_OUT);
       p.eq("QZ_Eqn124", 282, f->*&F::H - H_OUT);
       each(fShared, "QZ_Eqn125", [&] { return f.at(&F::Z, c) - at(&R::Z_OUT, c); });
     }).otherwise([&] {
      p.eq("QZ_Eqn126", 282, ef->*&EF::VF - VF_OUT);
      p.eq("QZ_Eqn127", 282, ef->*&EF::LSF - LF_OUT);
      p.eq("QZ_Eqn128", 282, ef->*&EF::HT - H_OUT);
      each(efShared, "QZ_Eqn129", [&] { return ef.at(&EF::ZT, c) - at(&R::Z_OUT, c); });
    });
    // The same choice as for two liquids, but with one liquid there is no split between liquids to
    // preserve.
    p.when(no(&R::PHASEVOLSPEC), [&] {
       p.eq("QZ_Eqn130", 282, VF - VF_OUT);
       p.eq("QZ_Eqn131", 282, LF - LF_OUT);
       p.eq("QZ_Eqn132", 282, H - H_OUT);
       each(components(), "QZ_Eqn133", [&] { return at(&R::Z, c) - at(&R::Z_OUT, c); });
     }).otherwise([&] {
      p.eq("QZ_Eqn134", 282, -1.0 + sum({over(c, components())}, at(&R::Z_OUT, c)));
      p.eq("QZ_Eqn135", 282, H - (VF * m(&R::HV) + LF * m(&R::HL)));
      // With LF = 0.6, VF = 0.4, X = 0.5 and Y = 0.2 a component has Z = 0.3 + 0.08 = 0.38.
      each(components(), "QZ_Eqn136", [&] { return at(&R::Z, c) - (LF * at(&R::X, c) + VF * at(&R::Y, c)); });
    });
  });
}

void feedDummies(Program& p, TextIndex k) {
  p.loop(over(k, connectionSet(&R::IN_F)), [&] {
    // Every feed's temperature and vapour fraction is paired with the reactor variable of the same
    // connection index.
    p.eq("QZ_Eqn181", 283, connection(&R::IN_F, k)->*&QZ_MAINPORT::T - at(&R::DUMMYINLETT, k));
    p.eq("QZ_Eqn182", 283, connection(&R::IN_F, k)->*&QZ_MOLEFRACTIONPORT::V - at(&R::DUMMYINLETV, k));
  });
}

void massHoldups(Program& p, TextIndex c) {
  // Mass is moles times molar weight, here with the mixture's MW and in the loop below with each
  // component's MWS.
  p.eq("TotalMass", 284, m(&R::MM) - m(&R::M) * m(&R::MW));
  p.loop(over(c, components()),
         [&] { p.eq("MassHoldups", 285, at(&R::MMC, c) - at(&R::MC, c) * at(&R::MWS, c)); });
}

void initialMixing(Program& p, TextIndex c, TextIndex k) {
  const Expr F_IN = m(&R::F_IN);
  const SetSource feeds = connectionSet(&R::IN_F);
  // The mixing lists run over the feed set intersected with itself.
  const SetSource mixed = intersect(feeds, feeds);
  auto feedF = [&] { return connection(&R::IN_F, k)->*&QZ_MAINPORT::F; };
  const Condition oneFeed = sizeOf(feeds) == 1;
  // These equations exist only while initialising. The energy balance uses the resulting F_IN and
  // H_IN in its own initialising branch.
  p.when(!no(&R::INIT), [&] {
    p.eq("QZ_Eqn185", 286, F_IN - sum({over(k, feeds)}, feedF()));
    // A single feed passes its composition on directly, so the equation does not depend on its
    // flow.
    p.when(oneFeed, [&] {
       p.loop({over(c, components()), over(k, feeds)},
              [&] { p.eq("QZ_Eqn186", 286, at(&R::Z, c) - connection(&R::IN_F, k).at(&QZ_MAINPORT::Z, c)); });
     }).otherwise([&] {
      p.loop(over(c, components()), [&] {
        // The component balance is written as a product to avoid dividing by F_IN. Feeds of 2 with
        // fraction 0.5 and 6 with 0.1 give Z * 8 = 1.6, so Z = 0.2.
        p.eq("QZ_Eqn187", 286,
             at(&R::Z, c) * F_IN -
                 sum({over(k, mixed)}, feedF() * connection(&R::IN_F, k).at(&QZ_MAINPORT::Z, c)));
      });
    });
    p.when(oneFeed, [&] {
       p.loop(over(k, feeds),
              [&] { p.eq("QZ_Eqn188", 286, m(&R::H_IN) - connection(&R::IN_F, k)->*&QZ_MAINPORT::H); });
     }).otherwise([&] {
      // Enthalpies are weighted by flow in the same way, and again a single feed is copied
      // instead.
      p.eq("QZ_Eqn189", 286,
           m(&R::H_IN) * F_IN - sum({over(k, mixed)}, feedF() * (connection(&R::IN_F, k)->*&QZ_MAINPORT::H)));
    });
    p.loop(over(k, connectionSet(&R::OUT_P)), [&] {
      const auto phase = at(&R::P_OUTPHASE, k);
      const Expr productF = connection(&R::OUT_P, k)->*&QZ_MAINPORT::F;
      // Each product is set from the inlet flow on its own: with F_IN = 10 and VF = 0.3 a "Vapor"
      // product gets 3 and a "Mixed" one the full 10. A phase not listed here gets no flow
      // equation.
      p.when(equals(phase, "Mixed"), [&] { p.eq("QZ_Eqn190", 286, productF - F_IN); })
          .elseIf(equals(phase, "Vapor"), [&] { p.eq("QZ_Eqn191", 286, productF - F_IN * m(&R::VF)); })
          .elseIf(equals(phase, "Liquid"), [&] { p.eq("QZ_Eqn192", 286, productF - F_IN * m(&R::LF)); })
          .elseIf(equals(phase, "Liquid1"), [&] { p.eq("QZ_Eqn193", 286, productF - F_IN * m(&R::LF1)); })
          .elseIf(equals(phase, "Liquid2"), [&] { p.eq("QZ_Eqn194", 286, productF - F_IN * m(&R::LF2)); });
    });
    // The reactor pressure is held at the inlet pressure during initialisation.
    p.eq("QZ_Eqn195", 286, m(&R::P) - m(&R::PIN));
  });
}

}  // namespace

void declareOutletFlashAndMixing(Program& p) {
  const TextIndex c = p.textIndex(), k = p.textIndex();
  // Other phase settings declare no flash in this function; the three calls after the choice apply
  // to all of them.
  p.when(is(&R::VALIDPHASES, "Vapor-Liquid"), [&] { vaporLiquidFlash(p, c); })
      .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid-Liquid"),
              [&] { twoLiquidFlash(p, c, at(&R::PFLASH3, 1), 137); })
      .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid-FreeWater"),
              [&] { twoLiquidFlash(p, c, at(&R::PFLASH2W, 1), 159); });
  feedDummies(p, k);
  massHoldups(p, c);
  initialMixing(p, c, k);
}

}  // namespace vorta3::reactor_equations
