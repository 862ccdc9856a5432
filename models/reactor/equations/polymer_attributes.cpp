// Without catalyst sites: the free-radical element tied to the phase the polymer reacts in (or its
// segment rates held at zero when no free-radical structure is named), the polymer attributes handed
// to every outlet that carries polymer, and the attributes scaled from the reactor's moments.
#include "models/polymer/free_radical/freeradical2.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

using FR2 = QZ_FREERADICAL2;
using MassFractions = decltype(R::XM);
using MoleFractions = decltype(R::X);

// One phase case: FR(1).XP once per polymer component (all on the one XP), its mole fractions per
// component both lists hold, its density.
void tieToPhase(Program& p, TextIndex q, TextIndex c, const char* const (&names)[3],
                MassFractions R::*polymerShare, MoleFractions R::*composition, Expr density) {
  const auto fr = at(&R::FR, 1);
  p.loop(over(q, setOf(&R::POLYMER)),
         [&] { p.eq(names[0], kPolymerGroup, fr->*&FR2::XP - at(polymerShare, q)); });
  p.loop(over(c, intersect(componentsOf(fr), components())),
         [&] { p.eq(names[1], kPolymerGroup, fr.at(&FR2::X, c) - at(composition, c)); });
  p.eq(names[2], kPolymerGroup, fr->*&FR2::RHOL - density);
}

// The attributes of the polymer leaving through connection k of a multiport: the scalar ones, then
// those per segment, each over what the connection and the reactor both hold.
template <class P>
void outletAttributes(Program& p, P R::*multiport, TextIndex k, TextIndex s, TextIndex a, const char* scalars,
                      const char* segments) {
  using E = QZ_MATERIALPORTRP;
  const auto outlet = connection(multiport, k);
  p.loop(over(a, intersect(setOf(outlet, &E::ATTS), setOf(&R::ATTS))),
         [&] { p.eq(scalars, kPolymerGroup, outlet.at(&E::POLSCALAR, a) - at(&R::POLSCALAR, a)); });
  p.loop({over(s, intersect(setOf(outlet, &E::SEGMENTS), setOf(&R::SEGMENTS))),
          over(a, intersect(setOf(outlet, &E::SEGATTS), setOf(&R::SEGATTS)))},
         [&] { p.eq(segments, kPolymerGroup, outlet.at(&E::POLSEG, s, a) - at(&R::POLSEG, s, a)); });
}

}  // namespace

void declareFreeRadicalLinks(Program& p) {
  const TextIndex s = p.textIndex(), a = p.textIndex(), q = p.textIndex(), c = p.textIndex();
  const Condition freeRadical =
      is(&R::DISABLEREACS, "No") && is(&R::POLMETHOD, "Equation") && is(&R::POLKINETICS, "Free-Radical");
  p.when(freeRadical, [&] {
    p.when(namesNoStructure(m(&R::OPENFR)), [&] {
       p.loop({over(s, setOf(&R::SEGMENTS)), over(a, setOf(&R::SEGATTS))},
              [&] { p.eq("QZ_Eqn1049", kPolymerGroup, single(at(&R::RSEG, s, a))); });
     }).otherwise([&] {
      // The two-liquid cases first; any reacting phase other than L1 and L2 is the one liquid.
      p.when(twoLiquidPhases(),
             [&] {
               p.when(is(&R::POLRXNPHASE, "L1"),
                      [&] {
                        tieToPhase(p, q, c, {"QZ_Eqn1050", "QZ_Eqn1051", "QZ_Eqn1052"}, &R::XM1, &R::X1,
                                   m(&R::RHOL1));
                      })
                   .elseIf(is(&R::POLRXNPHASE, "L2"),
                           [&] {
                             tieToPhase(p, q, c, {"QZ_Eqn1053", "QZ_Eqn1054", "QZ_Eqn1055"}, &R::XM2, &R::X2,
                                        m(&R::RHOL2));
                           })
                   .otherwise([&] {
                     tieToPhase(p, q, c, {"QZ_Eqn1056", "QZ_Eqn1057", "QZ_Eqn1058"}, &R::XM, &R::X,
                                m(&R::RHOL));
                   });
             })
          .elseIf(
              is(&R::VALIDPHASES, "Liquid-Only"),
              [&] {
                tieToPhase(p, q, c, {"QZ_Eqn1059", "QZ_Eqn1060", "QZ_Eqn1061"}, &R::XM, &R::Z, m(&R::RHOL));
              })
          .elseIf(
              is(&R::VALIDPHASES, "Vapor-Only"),
              [&] {
                tieToPhase(p, q, c, {"QZ_Eqn1062", "QZ_Eqn1063", "QZ_Eqn1064"}, &R::YM, &R::Z, m(&R::RHOV));
              })
          .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid"), [&] {
            tieToPhase(p, q, c, {"QZ_Eqn1065", "QZ_Eqn1066", "QZ_Eqn1067"}, &R::XM, &R::X, m(&R::RHOL));
          });
    });
  });
}

void declareOutletPolymerAttributes(Program& p) {
  const TextIndex k = p.textIndex(), s = p.textIndex(), a = p.textIndex();
  p.loop(over(k, connectionSet(&R::OUT_P)), [&] {
    p.when(carriesPolymer(k), [&] { outletAttributes(p, &R::OUT_P, k, s, a, "QZ_Eqn1068", "QZ_Eqn1069"); });
  });
  p.loop(over(k, connectionSet(&R::OUT_L)),
         [&] { outletAttributes(p, &R::OUT_L, k, s, a, "QZ_Eqn1070", "QZ_Eqn1071"); });
  p.when(is(&R::DISENGSWT, "Yes"), [&] {
    p.loop(over(k, connectionSet(&R::OUT_V)),
           [&] { outletAttributes(p, &R::OUT_V, k, s, a, "QZ_Eqn1072", "QZ_Eqn1073"); });
  });

  // The attributes "ZMOM" and "SFLOW" are named without a test that the attribute sets hold them: a
  // missing element skips its statement, and the host records the miss.
  p.eq("QZ_Eqn1074", kPolymerGroup,
       (0.001 * m(&R::ZMOMC)) / at(&R::POLSCALES, "ZMOM") - at(&R::POLSCALAR, "ZMOM"));
  p.loop(over(s, setOf(&R::SEGMENTS)), [&] {
    p.eq("QZ_Eqn1075", kPolymerGroup,
         (0.001 * at(&R::SFLOWC, s)) / at(&R::POLSCALES, "SFLOW") - at(&R::POLSEG, s, "SFLOW"));
  });
  p.when(contains(setOf(&R::ATTS), "SMOM"), [&] {
    p.eq("QZ_Eqn1076", kPolymerGroup, m(&R::SMOMC) / at(&R::POLSCALES, "SMOM") - at(&R::POLSCALAR, "SMOM"));
  });
}

}  // namespace vorta3::reactor_equations
