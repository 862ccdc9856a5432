// The vessel's outer area by head type and its heat to the environment; the internals and the wall
// when the equipment has a temperature of its own; the heat streams; the liquid of two liquid phases;
// the component molar weights and the catalyst bed.
#include "models/reactor/equations/procedure_sites.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

// Adds residuals, zero at the solution, that tie the vessel's geometry and temperatures to its
// duties and the catalyst bed to its volume. Text options choose which of them exist. The outer
// area AENV feeds the loss QENV, which in turn enters the wall's balance when the wall has its own
// temperature. QENV and Q_INT are held at zero when their options are off, so that they still have
// an equation.
void declareVesselHeatAndBed(Program& p) {
  const TextIndex k = p.textIndex(), c = p.textIndex();
  const Condition varTemp = is(&R::EQHEATOPT, "HeatTransferVarTemp");
  const Condition wall = is(&R::EQINTHEATTRANS, "Wall Only") || is(&R::EQINTHEATTRANS, "Internals & Wall");
  const Condition internals =
      is(&R::EQINTHEATTRANS, "Internals Only") || is(&R::EQINTHEATTRANS, "Internals & Wall");
  const Condition environment = is(&R::ENVHTTRANS, "Yes");
  const Expr PI = global(&R::PI), DIAM = m(&R::DIAM), AENV = m(&R::AENV), T = m(&R::T),
             T_WALL = m(&R::T_WALL);
  const Expr KW_TO_GJ_HR = global(&R::KW_TO_GJ_HR), GJ_TO_KJ = global(&R::GJ_TO_KJ), Q_INT = m(&R::Q_INT);
  const Expr rate = 3600 / m(&R::TIMESCALER), V = m(&R::V), VCAT = m(&R::VCAT), BETA = m(&R::BETA);

  // The shell and the two heads; a hemispherical pair adds a whole PI * DIAM * DIAM.
  auto area = [&](const char* name, Expr heads) { p.eq(name, 303, AENV - ((PI * DIAM) * m(&R::L) + heads)); };
  // The area is needed without an environment loss too: the wall's duty multiplies by AENV and its
  // wetted fraction divides by it.
  p.when(environment || (varTemp && wall), [&] {
    // With DIAM 2 and L 5 the shell gives 31.4; flat heads add 6.3 and hemispherical ones 12.6.
    p.when(is(&R::HTYPE, "Flat"), [&] { area("QZ_Eqn457", 0.5 * ((PI * DIAM) * DIAM)); })
        .elseIf(is(&R::HTYPE, "Elliptical"), [&] { area("QZ_Eqn458", 0.690086499 * ((PI * DIAM) * DIAM)); })
        .elseIf(is(&R::HTYPE, "Hemispherical"), [&] { area("QZ_Eqn459", (PI * DIAM) * DIAM); });
  });

  // QENV is positive when the surroundings are hotter than the inside temperature, so a loss is
  // negative.
  auto loss = [&](const char* name, Expr inside) {
    p.eq(name, 304, m(&R::QENV) - (m(&R::UENV) * AENV) * (KW_TO_GJ_HR * (global(&R::TAMB) - inside)));
  };
  p.when(environment, [&] {
     // With a wall of its own temperature the surroundings see T_WALL, not the contents; the
     // contents then exchange heat with the wall through Q_WALL.
     p.when(varTemp && wall, [&] { loss("QZ_Eqn460", T_WALL); }).otherwise([&] { loss("QZ_Eqn461", T); });
   }).otherwise([&] { p.eq("QZ_Eqn462", 304, single(m(&R::QENV))); });

  p.when(varTemp, [&] {
     p.when(internals, [&] {
       p.eq("QZ_Eqn463", 305, Q_INT - (m(&R::U_INT) * m(&R::A_INT)) * ((m(&R::T_INT) - T) * KW_TO_GJ_HR));
       // Q_INT is positive towards the contents, so the internals cool by what they give; rate and
       // GJ_TO_KJ bring the stored heat to the duties' units.
       p.eq("QZ_Eqn464", 305,
            ((m(&R::T_INT).der() * rate) * (m(&R::M_INT) * m(&R::CP_INT))) / GJ_TO_KJ + Q_INT);
     });
     p.when(wall, [&] {
       // The wall stores QENV less Q_WALL: with QENV -2 and Q_WALL -5 it gains 3 and warms.
       p.eq("QZ_Eqn465", 305,
            ((m(&R::T_WALL).der() * rate) * (m(&R::M_VESSEL) * m(&R::CP_VESSEL))) / GJ_TO_KJ +
                (m(&R::Q_WALL) - m(&R::QENV)));
       p.when(is(&R::WALLWETHTC, "Yes"), [&] {
         p.procedure(call<QZProc_PWETAREAVES>("QZ_Eqn466", 305, 392673184,
                                              {arg(m(&R::LEVEL)), arg(m(&R::L)), arg(m(&R::DIAM)),
                                               arg(m(&R::VSTYPE)), arg(m(&R::HTYPE)), arg(m(&R::AWETTED))}));
         p.eq("QZ_Eqn467", 305, m(&R::WETTING) - m(&R::AWETTED) / AENV);
         // The wetted fraction weights the liquid and vapour coefficients: 12 wetted of 40 gives
         // 0.3, so U_WALL is 0.3 of UL_WALL plus 0.7 of UV_WALL.
         p.eq("QZ_Eqn468", 305,
              m(&R::U_WALL) - (m(&R::UL_WALL) * m(&R::WETTING) + m(&R::UV_WALL) * (1 - m(&R::WETTING))));
       });
       p.eq("QZ_Eqn469", 305, m(&R::Q_WALL) - (m(&R::U_WALL) * AENV) * ((T_WALL - T) * KW_TO_GJ_HR));
     });
     p.when(is(&R::EQINTHEATTRANS, "Wall Only"), [&] { p.eq("QZ_Eqn470", 305, single(Q_INT)); });
   }).otherwise([&] { p.eq("QZ_Eqn471", 305, single(Q_INT)); });

  // The outlet heat stream carries what the inlet streams bring less the two duties; unconnected, it
  // carries nothing.
  p.eq("QZ_Eqn472", 306,
       m(&R::OUT_HS)->*&QZ_HEATPORT::Q +
           (m(&R::QCOOL) + (m(&R::Q) - sum({over(k, connectionSet(&R::IN_HS))},
                                           heatConnection(&R::IN_HS, k)->*&QZ_HEATPORT::Q))));
  // With the outlet's duty at zero, the balance above makes Q and QCOOL together take all that the
  // inlets bring.
  p.when(notEmpty(connectionSet(&R::IN_HS)) && !connected(m(&R::OUT_HS)),
         [&] { p.eq("QZ_Eqn473", 307, single(m(&R::OUT_HS)->*&QZ_HEATPORT::Q)); });

  p.when(oneOf(m(&R::VALIDPHASES),
               {"Liquid-FreeWater", "Liquid-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}),
         [&] {
           p.loop(over(c, components()), [&] {
             p.eq("QZ_Eqn474", 308, at(&R::X, c) - (BETA * at(&R::X1, c) + (1 - BETA) * at(&R::X2, c)));
           });
           p.eq("QZ_Eqn475", 308, m(&R::HL) - (BETA * m(&R::HL1) + (1 - BETA) * m(&R::HL2)));
           // Without a vapour all is liquid, so the first liquid's fraction LF1 is already its
           // share BETA of the liquid. With one, LF1 counts the vapour in its base and LF is
           // needed too: LF1 0.2 and LF 0.5 mean BETA 0.4.
           p.when(oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid"}), [&] {
              p.eq("QZ_Eqn476", 308, BETA - m(&R::LF1));
            }).otherwise([&] {
             p.procedure(call<QZProc_PDIVIDE>("QZ_Eqn477", 308, 392670944,
                                              {arg(m(&R::LF1)), arg(m(&R::LF)), arg(m(&R::BETA))}));
           });
         });
  p.procedure(call<QZProc_PMOLWEIGHTS>("QZ_Eqn478", 309, 392666800,
                                       {array({over(c, components())}, at(&R::MWS, c))}));

  // The weight comes from V and the voidage, not from VCAT, so it stands even when the catalyst's
  // volume is ignored.
  p.eq("QZ_Eqn479", 310, m(&R::CATWT) - ((1.0 - m(&R::BEDVOIDAGE)) * V) * m(&R::CATDENSITY));
  // V 10 with voidage 0.4 gives VCAT 6 and VACT 4; ignored, VCAT is 0 and VACT the whole 10.
  p.when(is(&R::IGNORECATVOL, "No"), [&] {
     p.eq("QZ_Eqn480", 311, VCAT - (1.0 - m(&R::BEDVOIDAGE)) * V);
   }).otherwise([&] { p.eq("QZ_Eqn481", 311, single(VCAT)); });
  p.eq("QZ_Eqn482", 312, m(&R::VACT) + (VCAT - V));
}

}  // namespace vorta3::reactor_equations
