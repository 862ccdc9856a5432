// The catalyst's deactivation over time; the bubble-point vent of a liquid reactor with a vapour
// outlet (its flash element, the bubble-point and vapour-density routines, the vapour volume and the
// vent flows); the pressure, SLIP and temperature of every outlet connection.
#include <functional>

#include "models/properties/flash2/props_flash2.h"
#include "models/reactor/equations/procedure_sites.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

void deactivation(Program& p) {
  const Expr CAT_DEACT = m(&R::CAT_DEACT);
  p.when(is(&R::CAT_CALC, "Time-dependant"), [&] {
    p.conditional(
        "QZ_If365", abs(-1.0 + m(&R::SOLMODE)) >= 1e-05, [&] { p.eq("QZ_Eqn759", 329, -1.0 + CAT_DEACT); },
        [&] {
          p.eq("QZ_Eqn760", 329,
               m(&R::CAT_DEACT).der() * (3600 / m(&R::TIMESCALER)) -
                   ((m(&R::CAT_K1) + m(&R::CAT_K2) * CAT_DEACT) +
                    (m(&R::CAT_K3) + m(&R::CAT_K4) * CAT_DEACT) *
                        pow(m(&R::T) + global(&R::C_TO_K), m(&R::CAT_N))));
        });
  });
}

void vent(Program& p, const Condition& hasVent, IntIndex once, TextIndex c, TextIndex k) {
  const auto flash = [&] { return at(&R::PFL2, once); };
  const auto ventPort = [&] { return connection(&R::OUT_V, k); };
  // Each link sits in its own one-or-none guard: the vent test is made anew for every statement.
  auto link = [&](const std::function<void()>& body) { p.guard(hasVent, once, body); };
  link([&] { p.eq("QZ_Eqn761", 330, flash()->*&QZ_PROPS_FLASH2::T - m(&R::TVENT)); });
  link([&] { p.eq("QZ_Eqn762", 331, flash()->*&QZ_PROPS_FLASH2::P - m(&R::P)); });
  link([&] {
    p.loop(over(c, intersect(componentsOf(flash()), components())),
           [&] { p.eq("QZ_Eqn763", 332, flash().at(&QZ_PROPS_FLASH2::Z, c) - at(&R::Y, c)); });
  });
  // The outer names are read both as component names of the element and as vent connections.
  link([&] {
    p.loop({over(k, intersect(componentsOf(flash()), connectionSet(&R::OUT_V))),
            over(c, componentsOf(ventPort()))},
           [&] {
             p.eq("QZ_Eqn764", 333, flash().at(&QZ_PROPS_FLASH2::Y, k) - ventPort().at(&QZ_MAINPORT::Z, c));
           });
  });
  link([&] { p.eq("QZ_Eqn765", 334, flash()->*&QZ_PROPS_FLASH2::VF - m(&R::VF)); });
  link([&] {
    p.loop(over(k, connectionSet(&R::OUT_V)),
           [&] { p.eq("QZ_Eqn766", 335, flash()->*&QZ_PROPS_FLASH2::HV - ventPort()->*&QZ_MAINPORT::H); });
  });

  const ProcArg Z = array({over(c, components())}, at(&R::Z, c));
  const ProcArg Y = array({over(c, components())}, at(&R::Y, c));
  const ProcArg X = array({over(c, components())}, at(&R::X, c));
  p.when(hasVent, [&] {
    p.when(is(&R::POLYMER_IN_PRODUCT, "No"), [&] {
      p.procedure(call<QZProc_PFLASHTV>("QZ_Eqn767", 336, 394753200,
                                        {arg(m(&R::T)), arg(m(&R::VFBUB)), Z, arg(m(&R::PBUB)), Y, X,
                                         arg(m(&R::HVBUB)), arg(m(&R::HLBUB))}));
    });
    p.procedure(call<QZProc_PDENS_MOL_VAP>("QZ_Eqn768", 336, 394750064,
                                           {arg(m(&R::T)), arg(m(&R::PBUB)), Y, arg(m(&R::RHOV))}));
    const Expr DVV = m(&R::DVV);
    p.eq("QZ_Eqn769", 336, DVV - 1000 * ((m(&R::V) - m(&R::VL)) - m(&R::VV)));
    p.eq("QZ_Eqn770", 336, m(&R::VV).der() * (3600 / m(&R::TIMESCALER)) - DVV);
    p.loop(over(k, connectionSet(&R::OUT_V)), [&] {
      p.eq("QZ_Eqn771", 336, ventPort()->*&QZ_MAINPORT::F - (max(neg(DVV), 0) * m(&R::RHOV)) * m(&R::VF));
    });
  });
}

void outletPorts(Program& p, const Condition& hasVent, TextIndex k) {
  const Condition vaporOnly = is(&R::VALIDPHASES, "Vapor-Only");
  const Expr P = m(&R::P), T = m(&R::T), PHEAD = m(&R::PHEAD);
  auto portP = [&](auto outlet) { return connection(outlet, k)->*&QZ_MAINPORT::P; };
  auto portT = [&](auto outlet) { return connection(outlet, k)->*&QZ_MAINPORT::T; };
  // Product and liquid outlets carry the liquid head except in a vapour-only reactor.
  auto headed = [&](auto outlet, int group, const char* plain, const char* withHead, const char* slip,
                    const char* temperature) {
    p.loop(over(k, connectionSet(outlet)), [&] {
      p.when(vaporOnly, [&] { p.eq(plain, group, portP(outlet) - P); }).otherwise([&] {
        p.eq(withHead, group, portP(outlet) - (P + PHEAD));
      });
      p.eq(slip, group, -1.0 + (connection(outlet, k)->*&QZ_MATERIALPORTR::SLIP));
      p.eq(temperature, group, portT(outlet) - T);
    });
  };
  headed(&R::OUT_P, 337, "QZ_Eqn772", "QZ_Eqn773", "QZ_Eqn774", "QZ_Eqn775");
  p.loop(over(k, connectionSet(&R::OUT_V)), [&] {
    p.eq("QZ_Eqn776", 338, portP(&R::OUT_V) - P);
    p.eq("QZ_Eqn777", 338, -1.0 + (connection(&R::OUT_V, k)->*&QZ_MATERIALPORTR::SLIP));
    p.when(hasVent, [&] { p.eq("QZ_Eqn778", 338, portT(&R::OUT_V) - m(&R::TVENT)); }).otherwise([&] {
      p.eq("QZ_Eqn779", 338, portT(&R::OUT_V) - T);
    });
  });
  headed(&R::OUT_L, 339, "QZ_Eqn780", "QZ_Eqn781", "QZ_Eqn782", "QZ_Eqn783");
}

}  // namespace

void declareDeactivationVentAndOutletPorts(Program& p) {
  const IntIndex once = p.intIndex();
  const TextIndex c = p.textIndex(), k = p.textIndex();
  // A liquid reactor that vents through a vapour outlet: the size is tested before the phase case.
  const Condition hasVent = sizeOf(connectionSet(&R::OUT_V)) > 0 &&
                            oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"});
  deactivation(p);
  vent(p, hasVent, once, c, k);
  outletPorts(p, hasVent, k);
}

}  // namespace vorta3::reactor_equations
