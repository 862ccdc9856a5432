// With catalyst sites and reactions: the component, site and catalyst rates held at zero when no
// reaction (or no Ziegler-Natta structure) is configured, computed by one polymerisation-kinetics
// procedure under the procedure method, or taken from the Ziegler-Natta element under the equation
// method, whose composition and density follow the phase the polymer reacts in.
#include "models/polymer/ziegler_natta/zieglernatta4.h"
#include "models/reactor/equations/procedure_sites.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

using ZN4 = QZ_ZIEGLERNATTA4;
using MoleFractions = decltype(R::X);

struct SiteIndices {
  TextIndex c, s, a;
  IntIndex i, j;
};

// Every rate held at zero, row after row.
void zeroRates(Program& p, const SiteIndices& x, const char* const (&names)[5]) {
  const SetSource sites = setOf(&R::SITES);
  p.loop(over(x.c, components()), [&] { p.eq(names[0], kPolymerGroup, single(at(&R::RI, x.c))); });
  p.loop({over(x.i, sites), over(x.a, setOf(&R::SITEATTS))},
         [&] { p.eq(names[1], kPolymerGroup, single(at(&R::RSITE, x.i, x.a))); });
  p.loop({over(x.s, setOf(&R::SEGMENTS)), over(x.i, sites), over(x.a, setOf(&R::SITESEGATTS))},
         [&] { p.eq(names[2], kPolymerGroup, single(at(&R::RSITESEG, x.s, x.i, x.a))); });
  p.loop(over(x.a, setOf(&R::CATATTS)),
         [&] { p.eq(names[3], kPolymerGroup, single(at(&R::RCATSCALAR, x.a))); });
  p.loop({over(x.i, sites), over(x.a, setOf(&R::CATSITEATTS))},
         [&] { p.eq(names[4], kPolymerGroup, single(at(&R::RCATSITE, x.i, x.a))); });
}

// The one kinetics call of a phase case: with catalyst scalars the Ziegler-Natta class, else the ionic
// one, which takes neither CATSCALAR nor RCATSCALAR. Array arguments pass their first index fastest.
void kineticsCall(Program& p, const SiteIndices& x, MoleFractions R::*composition, const char* zn,
                  int32_t znId, const char* ionic, int32_t ionicId) {
  const SetSource sites = setOf(&R::SITES), siteAtts = setOf(&R::SITEATTS), segments = setOf(&R::SEGMENTS),
                  siteSegAtts = setOf(&R::SITESEGATTS), catAtts = setOf(&R::CATATTS),
                  catSiteAtts = setOf(&R::CATSITEATTS);
  const TextIndex c = x.c, s = x.s, a = x.a;
  const IntIndex i = x.i, j = x.j;
  auto siteArray = [&](auto array, const SetSource& atts) {
    return decl::array({over(i, sites), over(a, atts)}, at(array, i, a));
  };
  auto siteSegArray = [&](auto array) {
    return decl::array({over(s, segments), over(i, sites), over(a, siteSegAtts)}, at(array, s, i, a));
  };
  const ProcArg T = arg(m(&R::T)), P = arg(m(&R::P));
  const ProcArg X = decl::array({over(c, components())}, at(composition, c));
  const ProcArg POLSITE = siteArray(&R::POLSITE, siteAtts), POLSITESEG = siteSegArray(&R::POLSITESEG);
  const ProcArg CATSCALAR = decl::array({over(a, catAtts)}, at(&R::CATSCALAR, a));
  const ProcArg CATSITE = siteArray(&R::CATSITE, catSiteAtts);
  const ProcArg REACTIONS = decl::array({over(j, setOf(&R::REACTIONSET))}, at(&R::REACTIONS, j));
  const ProcArg RI = decl::array({over(c, components())}, at(&R::RI, c));
  const ProcArg RSITE = siteArray(&R::RSITE, siteAtts), RSITESEG = siteSegArray(&R::RSITESEG);
  const ProcArg RCATSCALAR = decl::array({over(a, catAtts)}, at(&R::RCATSCALAR, a));
  const ProcArg RCATSITE = siteArray(&R::RCATSITE, catSiteAtts);
  p.when(notEmpty(catAtts), [&] {
     p.procedure(call<QZProc_PREACTIONPZN_MOL>(zn, kPolymerGroup, znId,
                                               {T, P, X, POLSITE, POLSITESEG, CATSCALAR, CATSITE, REACTIONS,
                                                RI, RSITE, RSITESEG, RCATSCALAR, RCATSITE}));
   }).otherwise([&] {
    p.procedure(call<QZProc_PREACTIONPIO_MOL>(
        ionic, kPolymerGroup, ionicId,
        {T, P, X, POLSITE, POLSITESEG, CATSITE, REACTIONS, RI, RSITE, RSITESEG, RCATSITE}));
  });
}

// ZN(1)'s mole fractions for the components both lists hold, then its density.
void tieToPhase(Program& p, TextIndex c, const char* fractions, const char* density,
                MoleFractions R::*composition, Expr reactorDensity) {
  const auto zn = at(&R::ZN, 1);
  p.loop(over(c, intersect(componentsOf(zn), components())),
         [&] { p.eq(fractions, kPolymerGroup, zn.at(&ZN4::X, c) - at(composition, c)); });
  p.eq(density, kPolymerGroup, zn->*&ZN4::RHOL - reactorDensity);
}

void zieglerNattaLinks(Program& p, const SiteIndices& x) {
  const auto zn = at(&R::ZN, 1);
  const TextIndex c = x.c, a = x.a;
  const IntIndex i = x.i;
  const SetSource catalyst = setOf(&R::CATALYST);
  // Per (i, a) all catalysts' CATSITE links, then all their RCATSITE links; likewise per scalar.
  p.loop({over(i, setOf(&R::SITES)), over(a, setOf(&R::CATSITEATTS))}, [&] {
    p.loop(over(c, catalyst),
           [&] { p.eq("QZ_Eqn1119", kPolymerGroup, at(&R::CATSITE, i, a) - zn.at(&ZN4::CATSITE, c, i, a)); });
    p.loop(over(c, catalyst), [&] {
      p.eq("QZ_Eqn1120", kPolymerGroup, at(&R::RCATSITE, i, a) - zn.at(&ZN4::RCATSITE, c, i, a));
    });
  });
  p.loop(over(a, setOf(&R::CATATTS)), [&] {
    p.loop(over(c, catalyst),
           [&] { p.eq("QZ_Eqn1121", kPolymerGroup, at(&R::CATSCALAR, a) - zn.at(&ZN4::CATSCALAR, c, a)); });
    p.loop(over(c, catalyst),
           [&] { p.eq("QZ_Eqn1122", kPolymerGroup, at(&R::RCATSCALAR, a) - zn.at(&ZN4::RCATSCALAR, c, a)); });
  });
  // "Vapor-Only" has no case: the polymer reacts in a liquid.
  p.when(twoLiquidPhases(),
         [&] {
           p.when(is(&R::POLRXNPHASE, "L1"),
                  [&] { tieToPhase(p, c, "QZ_Eqn1123", "QZ_Eqn1124", &R::X1, m(&R::RHOL1)); })
               .elseIf(is(&R::POLRXNPHASE, "L2"),
                       [&] { tieToPhase(p, c, "QZ_Eqn1125", "QZ_Eqn1126", &R::X2, m(&R::RHOL2)); })
               .otherwise([&] { tieToPhase(p, c, "QZ_Eqn1127", "QZ_Eqn1128", &R::X, m(&R::RHOL)); });
         })
      .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid"),
              [&] { tieToPhase(p, c, "QZ_Eqn1129", "QZ_Eqn1130", &R::X, m(&R::RHOL)); })
      .elseIf(is(&R::VALIDPHASES, "Liquid-Only"),
              [&] { tieToPhase(p, c, "QZ_Eqn1131", "QZ_Eqn1132", &R::Z, m(&R::RHOL)); });
}

}  // namespace

void declareSiteRates(Program& p) {
  const SiteIndices x{p.textIndex(), p.textIndex(), p.textIndex(), p.intIndex(), p.intIndex()};
  p.when(is(&R::DISABLEREACS, "No"), [&] {
    p.when(is(&R::POLMETHOD, "Procedure"), [&] {
       p.when(isEmpty(setOf(&R::REACTIONSET)), [&] {
          zeroRates(p, x, {"QZ_Eqn1099", "QZ_Eqn1100", "QZ_Eqn1101", "QZ_Eqn1102", "QZ_Eqn1103"});
        }).otherwise([&] {
         // At most one call; a two-liquid case reacting in the vapour ("V") makes none.
         p.when(is(&R::VALIDPHASES, "Liquid-Only"),
                [&] { kineticsCall(p, x, &R::Z, "QZ_Eqn1104", 394794528, "QZ_Eqn1105", 394792400); })
             .elseIf(is(&R::VALIDPHASES, "Vapor-Liquid"),
                     [&] { kineticsCall(p, x, &R::X, "QZ_Eqn1106", 394797104, "QZ_Eqn1107", 394797216); })
             .elseIf(twoLiquidPhases(), [&] {
               p.when(is(&R::POLRXNPHASE, "L"),
                      [&] { kineticsCall(p, x, &R::X, "QZ_Eqn1108", 394792960, "QZ_Eqn1109", 394795984); })
                   .elseIf(
                       is(&R::POLRXNPHASE, "L1"),
                       [&] { kineticsCall(p, x, &R::X1, "QZ_Eqn1110", 394794192, "QZ_Eqn1111", 394796432); })
                   .elseIf(is(&R::POLRXNPHASE, "L2"), [&] {
                     kineticsCall(p, x, &R::X2, "QZ_Eqn1112", 394794864, "QZ_Eqn1113", 394795312);
                   });
             });
       });
     }).elseIf(is(&R::POLMETHOD, "Equation") && is(&R::POLKINETICS, "Zeigler Natta"), [&] {
      p.when(namesNoStructure(m(&R::OPENZN)), [&] {
         zeroRates(p, x, {"QZ_Eqn1114", "QZ_Eqn1115", "QZ_Eqn1116", "QZ_Eqn1117", "QZ_Eqn1118"});
       }).otherwise([&] { zieglerNattaLinks(p, x); });
    });
  });
}

}  // namespace vorta3::reactor_equations
