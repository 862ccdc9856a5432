// Outlet fractions of an exported steady-state model, the SPEC codes of the outlets' vapour fractions
// and of the heating duty by heat ports, and the flow bounds without reverse flow.
#include "declarations/assignments/program.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/assignments/reactor_refs.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

using namespace decl;
using R = QZ_VORTA3;
using MaterialPorts = QZ_MULTIPORT<QZ_MATERIALPORTRPREV>;

void declareOutletFractionsAndFlows(AssignmentProgram& p) {
  const auto phases = member(&R::VALIDPHASES);
  const auto exported = member(&R::ISEXPORTEDSSMODEL);

  // The fractions from the flows as they stand; a zero total makes no fraction (the executor keeps
  // the old value and records why), and 470 then reads the kept one.
  const Number vapour = numberOf(member(&R::FV_OUT));
  const Number liquid1 = numberOf(member(&R::FL1_OUT));
  const Number threePhaseTotal = (vapour + liquid1) + numberOf(member(&R::FL2_OUT));
  const Number one([](const Context&) { return 1.0; });
  p.when(equals(phases, "Vapor-Liquid") && !equals(exported, "No"), [&] {
     p.assign(469, member(&R::VF_OUT), val::number(vapour / (vapour + numberOf(member(&R::FL_OUT)))));
     p.assign(470, member(&R::LF_OUT), val::number(one - numberOf(member(&R::VF_OUT))));
   }).elseIf(equals(phases, "Vapor-Liquid-Liquid") && !equals(exported, "No"), [&] {
    p.assign(471, member(&R::VF_OUT), val::number(vapour / threePhaseTotal));
    p.assign(472, member(&R::LF1_OUT), val::number(liquid1 / threePhaseTotal));
  });

  const TextIndex c = p.textIndex(), k = p.textIndex();
  p.loop(over(c, connections(&R::OUT_V)),
         [&] { p.assign(473, spec(self<R>().at(&R::VF_OUT_V, c)), val::spec(QZ_SPEC_FREE)); });
  p.loop(over(c, connections(&R::OUT_L)),
         [&] { p.assign(474, spec(self<R>().at(&R::VF_OUT_L, c)), val::spec(QZ_SPEC_FREE)); });

  // Heat arriving through IN_HS with nothing leaving through OUT_HS leaves the duty free.
  p.when(equals(exported, "No") && equals(member(&R::HEATOPT), "Constant duty"), [&] {
    p.when(sizeOf(connections(&R::IN_HS)) > 0 && !connected(member(&R::OUT_HS)), [&] {
       p.assign(475, spec(member(&R::QR)), val::spec(QZ_SPEC_FREE));
     }).otherwise([&] { p.assign(476, spec(member(&R::QR)), val::spec(QZ_SPEC_FIXED)); });
  });

  // Without reverse flow every flow is bounded below by zero and a matched feed's reverse-flow state
  // is fixed.
  const auto port = [](auto multiport, TextIndex connection) {
    return member(multiport).at(&MaterialPorts::CONNECTION, connection);
  };
  p.when(!(isTrue(member(&R::GLOBALRFLOW).global()) && isTrue(member(&R::PDRIVEN))), [&] {
    p.assign(477, lowerBound(member(&R::F_IN)), val::real(0.0));
    p.assign(478, lowerBound(member(&R::FL_OUT)), val::real(0.0));
    p.assign(479, lowerBound(member(&R::FL1_OUT)), val::real(0.0));
    p.assign(480, lowerBound(member(&R::FL2_OUT)), val::real(0.0));
    p.assign(481, lowerBound(member(&R::FML_OUT)), val::real(0.0));
    p.assign(482, lowerBound(member(&R::FML1_OUT)), val::real(0.0));
    p.assign(483, lowerBound(member(&R::FML2_OUT)), val::real(0.0));
    p.assign(484, lowerBound(member(&R::FV_OUT)), val::real(0.0));
    p.loop(over(c, connections(&R::IN_F)),
           [&] { p.assign(485, lowerBound(port(&R::IN_F, c)->*&QZ_MATERIALPORTRPREV::F), val::real(0.0)); });
    p.loop(over(c, connections(&R::OUT_P)),
           [&] { p.assign(486, lowerBound(port(&R::OUT_P, c)->*&QZ_MATERIALPORTRPREV::F), val::real(0.0)); });
    p.loop(over(c, connections(&R::OUT_L)),
           [&] { p.assign(487, lowerBound(port(&R::OUT_L, c)->*&QZ_MATERIALPORTRPREV::F), val::real(0.0)); });
    p.loop(over(c, connections(&R::OUT_V)),
           [&] { p.assign(488, lowerBound(port(&R::OUT_V, c)->*&QZ_MATERIALPORTRPREV::F), val::real(0.0)); });

    p.loop(over(c, connections(&R::IN_F)), [&] {
      const auto feed = port(&R::IN_F, c);
      const auto fixIfMatched = [&](int number, auto variable) {
        p.when(isTrue(variable->*&QZ_REALVARIABLE::ISMATCHED),
               [&] { p.assign(number, spec(variable), val::spec(QZ_SPEC_FIXED)); });
      };
      fixIfMatched(489, feed->*&QZ_MATERIALPORTRPREV::TREV);
      fixIfMatched(490, feed->*&QZ_MATERIALPORTRPREV::HREV);
      fixIfMatched(491, feed->*&QZ_MATERIALPORTRPREV::AVREV);
      p.loop(over(k, components()), [&] { fixIfMatched(492, feed.at(&QZ_MATERIALPORTRPREV::ZREV, k)); });
    });
  });
}

}  // namespace vorta3::reactor
