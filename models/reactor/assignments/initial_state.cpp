// SPEC codes of the reactor's state by how it starts (INIT) and which phases it holds; the
// equipment temperatures start at the vessel's; the bubble-point quantities.
#include "declarations/assignments/program.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/assignments/reactor_refs.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

using namespace decl;
using R = QZ_VORTA3;

// Registers the specifications that decide which state variables are fixed, free or initial at the
// start. declareInitialState works through independent groups: component holdups, pressure and
// pressure drop, energy against temperature, the heating medium's outlet, then internals and wall.
// INIT and the phase case steer the first three, and a case that no branch names leaves the
// specification as it was. declareBubblePoint adds the catalyst deactivation and bubble-point
// quantities.
void declareInitialState(AssignmentProgram& p) {
  const auto init = member(&R::INIT);
  const auto phases = member(&R::VALIDPHASES);
  const auto driven = member(&R::PDRIVEN);
  const auto pressureDrop = spec(member(&R::P_DROPR));
  const Condition vapourLiquid =
      oneOf(phases, {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"});
  const TextIndex k = p.textIndex(), c = p.textIndex();

  // Without initialisation only "Vapor-Only" makes the component holdups initial. Any INIT other
  // than "No" frees them in every phase case.
  p.when(equals(init, "No") && equals(phases, "Vapor-Only"), [&] {
    p.loop(over(k, components()),
           [&] { p.assign(493, spec(self<R>().at(&R::MC, k)), val::spec(QZ_SPEC_INITIAL)); });
  });
  p.when(!equals(init, "No"), [&] {
    p.loop(over(k, components()),
           [&] { p.assign(494, spec(self<R>().at(&R::MC, k)), val::spec(QZ_SPEC_FREE)); });
  });

  // The pressure-drop rule: fixed when pressure driven without initialisation, free with it.
  const auto pressureDropRule = [&](int driven4, int initialised1) {
    // The two parameters are statement numbers, so each phase case registers its own pair, such as
    // 495 and 496 for "Vapor-Only". With INIT "No" and no pressure drive, neither is assigned.
    p.when(equals(init, "No"), [&] {
       p.when(isTrue(driven), [&] { p.assign(driven4, pressureDrop, val::spec(QZ_SPEC_FIXED)); });
     }).otherwise([&] { p.assign(initialised1, pressureDrop, val::spec(QZ_SPEC_FREE)); });
  };
  p.when(equals(phases, "Vapor-Only"), [&] { pressureDropRule(495, 496); })
      .elseIf(equals(phases, "Liquid-Only"),
              [&] {
                // Both liquid-only branches fix the pressure whatever INIT says; the branches with
                // vapour leave its specification alone.
                p.assign(497, spec(member(&R::P)), val::spec(QZ_SPEC_FIXED));
                pressureDropRule(498, 499);
              })
      .elseIf(oneOf(phases, {"Liquid-FreeWater", "Liquid-Liquid"}),
              [&] {
                p.assign(500, spec(member(&R::P)), val::spec(QZ_SPEC_FIXED));
                pressureDropRule(501, 502);
              })
      .elseIf(vapourLiquid, [&] {
        // This case spells the rule out instead of calling pressureDropRule, because a reactor
        // that is not pressure driven has outlet set points to fix here. They apply only with
        // exactly one product outlet; with none or several, nothing is fixed.
        p.when(equals(init, "No"), [&] {
           p.when(isTrue(driven), [&] {
              p.assign(503, pressureDrop, val::spec(QZ_SPEC_FIXED));
            }).elseIf(sizeOf(connections(&R::OUT_P)) == 1, [&] {
             // A set point some other model supplies keeps its specification.
             const auto liquidMass = member(&R::FML_OUTR);
             const auto vapour = member(&R::FV_OUTR);
             p.when(!isTrue(liquidMass->*&QZ_REALVARIABLE::ISCONNECTED),
                    [&] { p.assign(504, spec(liquidMass), val::spec(QZ_SPEC_FIXED)); });
             p.when(!isTrue(vapour->*&QZ_REALVARIABLE::ISCONNECTED),
                    [&] { p.assign(505, spec(vapour), val::spec(QZ_SPEC_FIXED)); });
           });
           // The liquid disengagement average, unless product outlets draw both liquids apart.
           const SetSource bothLiquids =
               intersect(strings("Liquid1\"Liquid2\""), built(&R::CollectOutletPhases<3>));
           // The intersection counts how many of the two liquids the collected outlet phases
           // contain: Liquid1 alone gives 1 and the average may be switched on, both give 2 and it
           // is not. The test stands beside the pressure-drop chain, so it applies whether or not
           // the reactor is pressure driven.
           p.when(sizeOf(bothLiquids) != 2 && !equals(member(&R::ISEXPORTEDSSMODEL), "Yes") &&
                      !equals(member(&R::DISENGSWT), "No"),
                  [&] {
                    const auto average = member(&R::CALCDISENGAV_LIQ);
                    // Both loops only ever set the flag to true, so one matching outlet is enough
                    // and their order does not matter. Without a match the flag keeps its value.
                    p.loop(over(c, connections(&R::OUT_L)), [&] {
                      p.when(equals(self<R>().at(&R::L_OUTPHASE, c), "Homogeneous Liquid"),
                             [&] { p.assign(506, average, val::logical(true)); });
                    });
                    p.loop(over(c, connections(&R::OUT_P)), [&] {
                      const auto drawn = self<R>().at(&R::P_OUTPHASE, c);
                      p.when(equals(drawn, "Mixed") || equals(drawn, "Liquid"),
                             [&] { p.assign(507, average, val::logical(true)); });
                    });
                  });
         }).elseIf(equals(init, "Yes"), [&] { p.assign(508, pressureDrop, val::spec(QZ_SPEC_FREE)); });
      });

  const auto energy = spec(member(&R::E));
  const auto temperature = spec(member(&R::T));
  const Condition apparent = equals(init, "No") && equals(member(&R::TRUECOMPS), "No");
  // The subcooled case must come first, since the plain apparent-component test below would also
  // accept it. The two swap roles: subcooled starts from temperature and frees energy, the other
  // starts from energy and frees temperature. With INIT "No" and true components, neither is
  // touched.
  p.when(apparent && vapourLiquid && equals(member(&R::SUBCOOLED), "Yes"),
         [&] {
           p.assign(509, energy, val::spec(QZ_SPEC_FREE));
           p.assign(510, temperature, val::spec(QZ_SPEC_INITIAL));
         })
      .elseIf(apparent,
              [&] {
                p.assign(511, energy, val::spec(QZ_SPEC_INITIAL));
                p.assign(512, temperature, val::spec(QZ_SPEC_FREE));
              })
      .elseIf(!equals(init, "No"), [&] { p.assign(513, energy, val::spec(QZ_SPEC_FREE)); });

  // Of the heating options only LMTD and Dynamic specify the medium's outlet temperature.
  const auto heating = member(&R::HEATOPT);
  p.when(equals(heating, "LMTD"), [&] {
     p.assign(514, spec(member(&R::TMED_OUT)), val::spec(QZ_SPEC_FREE));
   }).elseIf(equals(heating, "Dynamic"), [&] {
    p.assign(515, spec(member(&R::TMED_OUT)), val::spec(QZ_SPEC_INITIAL));
  });

  // Internals and wall start at the vessel's temperature as it stands.
  const auto method = member(&R::EQINTHEATTRANS);
  const auto wetted = member(&R::WALLWETHTC);
  // "Internals & Wall" is in both lists, so these are two separate tests rather than a chain: it
  // receives 516 and 517, while each single option receives one.
  p.when(equals(member(&R::EQHEATOPT), "HeatTransferVarTemp"), [&] {
    p.when(oneOf(method, {"Internals Only", "Internals & Wall"}),
           [&] { p.assign(516, member(&R::T_INT), val::read(member(&R::T))); });
    p.when(oneOf(method, {"Wall Only", "Internals & Wall"}), [&] {
      p.assign(517, member(&R::T_WALL), val::read(member(&R::T)));
      p.when(equals(wetted, "Yes"), [&] {
         p.assign(518, spec(member(&R::U_WALL)), val::spec(QZ_SPEC_FREE));
       }).elseIf(equals(wetted, "No"), [&] {
        p.assign(519, spec(member(&R::U_WALL)), val::spec(QZ_SPEC_FIXED));
      });
    });
  });
}

// Sets the specifications and start values of the bubble-point quantities; a vapour fraction fixed
// at 0 is what defines a bubble point. PBUB receives a value but no specification here. The
// condition on VV repeats that of index set 171, so change the two together.
void declareBubblePoint(AssignmentProgram& p) {
  p.when(equals(member(&R::CAT_CALC), "Time-dependant"),
         [&] { p.assign(572, spec(member(&R::CAT_DEACT)), val::spec(QZ_SPEC_INITIAL)); });
  p.assign(573, spec(member(&R::VFBUB)), val::spec(QZ_SPEC_FIXED));
  p.assign(574, member(&R::VFBUB), val::integer(0));
  p.assign(575, member(&R::PBUB), val::real(0.01));
  // A liquid vessel with a vapour outlet, where the bubble-point flash exists.
  p.when(sizeOf(connections(&R::OUT_V)) > 0 &&
             oneOf(member(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"}),
         [&] { p.assign(576, spec(member(&R::VV)), val::spec(QZ_SPEC_RATEINITIAL)); });
}

}  // namespace vorta3::reactor
