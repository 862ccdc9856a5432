// The energy balance (with reverse flow, each port flow split into its forward and reverse parts),
// the internal energy from the holdup's enthalpy, the pressure-volume term and the vessel's heat, the
// feed-based balance while initialising, and the specified-duty procedure.
#include <functional>
#include <string>

#include "models/reactor/equations/procedure_sites.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

constexpr int kEnergyGroup = 295;

// The enthalpy a multiport carries: forward, reverse and plain (flow times enthalpy) sums.
template <class P>
Expr forward(P R::*port, TextIndex k) {
  return sum({over(k, connectionSet(port))},
             max(0, connection(port, k)->*&QZ_MAINPORT::F) * (connection(port, k)->*&QZ_MAINPORT::H));
}
template <class P>
Expr reverse(P R::*port, TextIndex k) {
  return sum({over(k, connectionSet(port))}, min(0, connection(port, k)->*&QZ_MAINPORT::F) *
                                                 (connection(port, k)->*&QZ_MATERIALPORTRPREV::HREV));
}
template <class P>
Expr plain(P R::*port, TextIndex k) {
  return sum({over(k, connectionSet(port))},
             connection(port, k)->*&QZ_MAINPORT::F * (connection(port, k)->*&QZ_MAINPORT::H));
}

// The three forms of the internal energy with the holdup's enthalpy content.
struct InternalEnergy {
  Expr content;
  Expr pressureVolume() const { return (global(&R::BARM3_TO_GJ) * m(&R::P)) * (m(&R::V) - m(&R::VCAT)); }
  Expr plain() const { return m(&R::E) + (pressureVolume() - content); }
  Expr vesselAt(Expr temperature) const {
    return m(&R::E) - ((content - pressureVolume()) +
                       ((m(&R::M_VESSEL) * m(&R::CP_VESSEL)) * temperature) / global(&R::GJ_TO_KJ));
  }
};

}  // namespace

void declareEnergyBalance(Program& p) {
  const TextIndex k = p.textIndex(), c = p.textIndex();
  const Condition reverseFlow = isTrue(global(&R::GLOBALRFLOW)) && isTrue(m(&R::PDRIVEN));
  const Condition noTransfer = is(&R::EQHEATOPT, "NoHeatTransfer");
  const Condition varTemp = is(&R::EQHEATOPT, "HeatTransferVarTemp");
  const Condition internalsOnly = is(&R::EQINTHEATTRANS, "Internals Only"),
                  apparent = is(&R::TRUECOMPS, "No");
  const Expr H = m(&R::H), HL = m(&R::HL), HV = m(&R::HV), FV_OVER = m(&R::FV_OVER), FL_OVER = m(&R::FL_OVER);
  const Expr accumulation = m(&R::E).der() * (3600 / m(&R::TIMESCALER));
  auto eq = [&](const char* name, Expr residual) { p.eq(name, kEnergyGroup, std::move(residual)); };
  auto both = [&](auto port) { return forward(port, k) + reverse(port, k); };
  // The duties and the feed's enthalpy, all on the side of the inflow.
  auto inflow = [&](Expr feed) {
    return (m(&R::Q) + m(&R::QREACT)) +
           ((m(&R::QCOOL) + m(&R::Q_INT)) + ((m(&R::QENV) + m(&R::QFIRE)) + feed));
  };
  auto reverseProducts = [&] {
    return reverse(&R::OUT_P, k) + (forward(&R::OUT_P, k) - inflow(both(&R::IN_F)));
  };
  auto plainProducts = [&] {
    return plain(&R::OUT_L, k) + (plain(&R::OUT_P, k) - inflow(plain(&R::IN_F, k)));
  };
  // Single-phase balances: the overflow's enthalpy at the contents' H.
  auto singlePhase = [&](const char* reversed, const char* forwardOnly, Expr overflow) {
    p.when(reverseFlow, [&] {
       eq(reversed,
          both(&R::OUT_L) + (both(&R::OUT_V) + ((overflow * H + accumulation) + reverseProducts())));
     }).otherwise([&] {
      eq(forwardOnly, (plain(&R::OUT_V, k) + overflow * H) + (accumulation + plainProducts()));
    });
  };
  // The internal energy by the equipment heat option: plain (or without the vessel for internals
  // alone), with the vessel at the wall temperature, or at the reactor's.
  auto internalEnergy = [&](Expr content, const char* internals, const char* wall, const char* atT) {
    const InternalEnergy e{std::move(content)};
    p.when(varTemp, [&] {
       p.when(internalsOnly, [&] { eq(internals, e.plain()); }).otherwise([&] {
         eq(wall, e.vesselAt(m(&R::T_WALL)));
       });
     }).otherwise([&] { eq(atT, e.vesselAt(m(&R::T))); });
  };
  auto mixed = [&] { return m(&R::M) * H; };
  auto phases = [&] { return m(&R::ML) * HL + m(&R::MV) * HV; };
  auto trueHoldup = [&] { return sum({over(c, components())}, at(&R::MCP, c)) * H; };
  // The liquid and vapour-liquid cases: the content by TRUECOMPS, the forms in table order.
  auto byComponents = [&](const std::function<Expr()>& apparentContent, int first) {
    auto name = [&](int n) { return "QZ_Eqn" + std::to_string(first + n); };
    p.when(!noTransfer, [&] {
       p.when(apparent, [&] {
          internalEnergy(apparentContent(), name(0).c_str(), name(1).c_str(), name(2).c_str());
        }).otherwise([&] {
         internalEnergy(trueHoldup(), name(3).c_str(), name(4).c_str(), name(5).c_str());
       });
     }).otherwise([&] {
      p.when(apparent, [&] {
         eq(name(6).c_str(), InternalEnergy{apparentContent()}.plain());
       }).otherwise([&] { eq(name(7).c_str(), InternalEnergy{trueHoldup()}.plain()); });
    });
  };

  p.when(is(&R::INIT, "No"), [&] {
     p.when(is(&R::VALIDPHASES, "Vapor-Only"),
            [&] {
              singlePhase("QZ_Eqn392", "QZ_Eqn393", FV_OVER);
              p.when(noTransfer, [&] { eq("QZ_Eqn397", InternalEnergy{mixed()}.plain()); }).otherwise([&] {
                internalEnergy(mixed(), "QZ_Eqn394", "QZ_Eqn395", "QZ_Eqn396");
              });
            })
         .elseIf(oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"}),
                 [&] {
                   singlePhase("QZ_Eqn398", "QZ_Eqn399", FL_OVER);
                   byComponents(mixed, 400);
                 })
         .elseIf(
             oneOf(m(&R::VALIDPHASES), {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}),
             [&] {
               p.when(reverseFlow, [&] {
                  eq("QZ_Eqn408", both(&R::OUT_L) + (both(&R::OUT_V) + ((FL_OVER * HL + FV_OVER * HV) +
                                                                        (accumulation + reverseProducts()))));
                }).otherwise([&] {
                 eq("QZ_Eqn409",
                    (plain(&R::OUT_V, k) + FL_OVER * HL) + ((FV_OVER * HV + accumulation) + plainProducts()));
               });
               byComponents(phases, 410);
             });
   }).otherwise([&] {
    const Expr duties =
        (m(&R::Q) + m(&R::QREACT)) + ((m(&R::QCOOL) + m(&R::Q_INT)) + (m(&R::QENV) + m(&R::QFIRE)));
    eq("QZ_Eqn418", neg((m(&R::H_IN) - H) + duties / (m(&R::F_IN) + global(&R::EPS))));
    p.when(noTransfer, [&] { eq("QZ_Eqn422", InternalEnergy{mixed()}.plain()); }).otherwise([&] {
      internalEnergy(mixed(), "QZ_Eqn419", "QZ_Eqn420", "QZ_Eqn421");
    });
  });

  p.when(is(&R::HEATOPT, "Constant Duty"), [&] {
    p.procedure(call<QZProc_PQSPEC>("QZ_Eqn423", 296, 392670160,
                                    {arg(m(&R::QR)), arg(m(&R::T)), arg(global(&R::T_MIN)),
                                     arg(global(&R::T_MAX)), arg(global(&R::DELTA_T)), arg(m(&R::Q))}));
  });
}

}  // namespace vorta3::reactor_equations
