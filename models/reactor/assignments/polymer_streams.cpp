// The polymer kinetics elements point at the global structures that describe them; every stream
// that carries polymer or catalyst gets the sets its attributes need; the property element of the
// phase case computes the properties of a polymer. A reactor that holds catalyst but no polymer
// ends its option block after its outlets' catalyst sets; one with neither, right after its feeds.
#include "declarations/assignments/program.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/assignments/reactor_refs.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

using namespace decl;
using R = QZ_VORTA3;
using Port = QZ_MATERIALPORTRP;
using Connections = QZ_MULTIPORT<QZ_MATERIALPORTRPREV>;

namespace {

// The reactor's set of a name into the stream's set of the same name.
template <class S>
void copySet(AssignmentProgram& p, int number, const Ref<QZ_MATERIALPORTRPREV>& stream, S Port::*to,
             S R::*from) {
  p.assign(number, stream->*to, val::read(member(from)));
}

// The nine sets of a stream that carries polymer, under the numbers given, in order.
void polymerSets(AssignmentProgram& p, const Ref<QZ_MATERIALPORTRPREV>& s, const int (&n)[9]) {
  copySet(p, n[0], s, &Port::SEGMENTS, &R::SEGMENTS);
  copySet(p, n[1], s, &Port::RSET, &R::RSET);
  copySet(p, n[2], s, &Port::SITES, &R::SITES);
  copySet(p, n[3], s, &Port::ATTS, &R::ATTS);
  copySet(p, n[4], s, &Port::SEGATTS, &R::SEGATTS);
  copySet(p, n[5], s, &Port::SITEATTS, &R::SITEATTS);
  copySet(p, n[6], s, &Port::SITESEGATTS, &R::SITESEGATTS);
  copySet(p, n[7], s, &Port::CATATTS, &R::CATATTS);
  copySet(p, n[8], s, &Port::CATSITEATTS, &R::CATSITEATTS);
}

// Element 1 of a property array computes the properties of a polymer with the reactor's segments.
template <class E>
void polymerProperties(AssignmentProgram& p, int flag, int segments, QZ_ARRAY_I<E> R::*array) {
  const auto element = self<R>().at(array, 1);
  p.assign(flag, element->*&E::POLYMERPROP, val::text("yes"));
  p.assign(segments, element->*&E::SEGMENTS, val::read(member(&R::SEGMENTS)));
}

}  // namespace

void declarePolymerStreams(AssignmentProgram& p) {
  const auto polymer = member(&R::POLYMER_IN_PRODUCT);
  const auto phases = member(&R::VALIDPHASES);
  const IntIndex i = p.intIndex();
  const TextIndex c = p.textIndex();
  const auto stream = [&](auto multiport) { return member(multiport).at(&Connections::CONNECTION, c); };

  // Open kinetics of one kind, by equations, with a global structure named for it; tested in order.
  const auto openKinetics = [&](const char* kinetics, const auto& named) {
    return equals(polymer, "Yes") && equals(member(&R::DISABLEREACS), "No") &&
           equals(member(&R::POLKINETICS), kinetics) && equals(member(&R::POLMETHOD), "Equation") &&
           !namesNoStructure(named);
  };
  const auto openZN = member(&R::OPENZN);
  const auto openFR = member(&R::OPENFR);
  p.guard(openKinetics("Zeigler Natta", openZN), i, [&] {
    p.assign(627, dereferenced(self<R>().at(&R::ZN, i)->*&QZ_ZIEGLERNATTA4::ZN), val::structureName(openZN));
  });
  p.guard(openKinetics("Free-Radical", openFR), i, [&] {
    p.assign(628, dereferenced(self<R>().at(&R::FR, i)->*&QZ_FREERADICAL2::FR), val::structureName(openFR));
  });

  p.loop(over(c, member(&R::POLYMERCONS).set()), [&] {
    const auto feed = stream(&R::IN_F);
    copySet(p, 629, feed, &Port::SEGMENTS, &R::SEGMENTS);
    copySet(p, 630, feed, &Port::RSET, &R::RSET);
    copySet(p, 631, feed, &Port::SITES, &R::SITES);
    copySet(p, 632, feed, &Port::ATTS, &R::ATTS);
    copySet(p, 633, feed, &Port::SEGATTS, &R::SEGATTS);
    copySet(p, 634, feed, &Port::SITEATTS, &R::SITEATTS);
    copySet(p, 635, feed, &Port::SITESEGATTS, &R::SITESEGATTS);
  });
  p.loop(over(c, member(&R::CATALYSTCONS).set()), [&] {
    const auto feed = stream(&R::IN_F);
    copySet(p, 636, feed, &Port::SITES, &R::SITES);
    copySet(p, 637, feed, &Port::CATATTS, &R::CATATTS);
    copySet(p, 638, feed, &Port::CATSITEATTS, &R::CATSITEATTS);
  });

  // A product connection draws a liquid the polymer (or catalyst) may be in, or everything.
  const auto product = [&](const auto& valid) {
    const auto drawn = self<R>().at(&R::P_OUTPHASE, c);
    return (equals(drawn, "Liquid1") && oneOf(valid, {"L1-only", "L1-L2"})) ||
           (equals(drawn, "Liquid2") && oneOf(valid, {"L2-only", "L1-L2"})) || equals(drawn, "Mixed") ||
           equals(drawn, "Liquid");
  };
  const Condition vapourOutletsCarry = equals(member(&R::DISENGSWT), "Yes");

  // Catalyst but no polymer: the outlets carry the catalyst's sets, and the option block ends.
  p.when(equals(polymer, "No"), [&] {
    p.when(isEmpty(member(&R::CATALYSTCONS).set()), [&] { p.end(); });
    p.loop(over(c, connections(&R::OUT_L)), [&] {
      copySet(p, 639, stream(&R::OUT_L), &Port::CATATTS, &R::CATATTS);
      copySet(p, 640, stream(&R::OUT_L), &Port::CATSITEATTS, &R::CATSITEATTS);
      copySet(p, 641, stream(&R::OUT_L), &Port::SITES, &R::SITES);
    });
    p.when(vapourOutletsCarry, [&] {
      p.loop(over(c, connections(&R::OUT_V)), [&] {
        copySet(p, 642, stream(&R::OUT_V), &Port::CATATTS, &R::CATATTS);
        copySet(p, 643, stream(&R::OUT_V), &Port::CATSITEATTS, &R::CATSITEATTS);
        copySet(p, 644, stream(&R::OUT_V), &Port::SITES, &R::SITES);
      });
    });
    p.loop(over(c, connections(&R::OUT_P)), [&] {
      p.when(product(member(&R::VALIDCATLIQ)), [&] {
        copySet(p, 645, stream(&R::OUT_P), &Port::CATATTS, &R::CATATTS);
        copySet(p, 646, stream(&R::OUT_P), &Port::SITES, &R::SITES);
        copySet(p, 647, stream(&R::OUT_P), &Port::CATSITEATTS, &R::CATSITEATTS);
      });
    });
    declareInitialisedCatalystAttributes(p);
    p.end();
  });

  // The polymer branch. The bubble-point flash first, where it exists.
  p.when(sizeOf(connections(&R::OUT_V)) > 0 &&
             oneOf(phases, {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"}),
         [&] { polymerProperties(p, 650, 651, &R::PFL2); });

  p.loop(over(c, connections(&R::OUT_L)), [&] {
    polymerSets(p, stream(&R::OUT_L), {652, 653, 654, 655, 656, 657, 658, 659, 660});
  });
  p.when(vapourOutletsCarry || equals(phases, "Vapor-only"), [&] {
    p.loop(over(c, connections(&R::OUT_V)), [&] {
      polymerSets(p, stream(&R::OUT_V), {661, 662, 663, 664, 665, 666, 667, 668, 669});
    });
  });
  p.loop(over(c, connections(&R::OUT_P)), [&] {
    p.when(product(member(&R::VALIDPOLLIQ)), [&] {
      polymerSets(p, stream(&R::OUT_P), {670, 671, 672, 673, 674, 675, 676, 677, 678});
    });
  });

  // The property element of the phase case; with true components the liquid and two-phase cases
  // have none, and the statement addressing it is skipped.
  const Condition vapourLiquid =
      oneOf(phases, {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"});
  p.when(equals(phases, "Vapor-Only"), [&] { polymerProperties(p, 679, 680, &R::PVAP); })
      .elseIf(equals(phases, "Liquid-Only"), [&] { polymerProperties(p, 681, 682, &R::PLIQ); })
      .elseIf(oneOf(phases, {"Liquid-FreeWater", "Liquid-Liquid"}),
              [&] {
                p.when(equals(phases, "Liquid-FreeWater"), [&] {
                   polymerProperties(p, 683, 684, &R::PLIQW);
                 }).otherwise([&] { polymerProperties(p, 685, 686, &R::PLIQL2); });
              })
      .elseIf(vapourLiquid, [&] {
        p.when(equals(phases, "Vapor-Liquid"), [&] { polymerProperties(p, 687, 688, &R::PFLASH2); })
            .elseIf(equals(phases, "Vapor-Liquid-FreeWater"),
                    [&] { polymerProperties(p, 689, 690, &R::PFLASH2W); })
            .elseIf(equals(phases, "Vapor-Liquid-Liquid"),
                    [&] { polymerProperties(p, 691, 692, &R::PFLASH3); });
      });
}

}  // namespace vorta3::reactor
