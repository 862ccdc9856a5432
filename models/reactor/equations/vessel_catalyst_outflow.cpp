// The vessel volume from its geometry, the liquid and liquid-2 volumes with and without the catalyst
// bed from the levels, the value of every distribution point, and the catalyst mass outflow.
#include <functional>

#include "models/reactor/equations/procedure_sites.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

void vesselAndLevels(Program& p) {
  const Expr V = m(&R::V), BEDVOIDAGE = m(&R::BEDVOIDAGE);
  const ProcArg L = arg(m(&R::L)), DIAM = arg(m(&R::DIAM)), VSTYPE = arg(m(&R::VSTYPE)),
                HTYPE = arg(m(&R::HTYPE));
  const Condition exportedNo = is(&R::ISEXPORTEDSSMODEL, "No"), ignoreNo = is(&R::IGNORECATVOL, "No");
  // The volume including catalyst against the liquid volume: capped by the reactor volume unless
  // exported, through the bed's void fraction unless the catalyst volume is ignored.
  auto withCatalyst = [&](int group, Expr liquid, Expr withCat, const char* const(&names)[4],
                          const std::function<void()>& exportedThen) {
    // The four names follow the branches: not exported with the bed counted, not exported without
    // it, then the same two for an exported model. Exactly one applies, so the volume with
    // catalyst is tied to the liquid once.
    p.when(exportedNo, [&] {
       // With BEDVOIDAGE 0.4, liquid 4 and V 10, the volume with catalyst is 10. The min caps only
       // the liquid side: liquid 12 with V 10 counts as 10.
       p.when(ignoreNo, [&] { p.eq(names[0], group, withCat * BEDVOIDAGE - min(liquid, V)); }).otherwise([&] {
         p.eq(names[1], group, withCat - min(liquid, V));
       });
     }).otherwise([&] {
      // The exported form has no cap, so the liquid volume follows straight from the level: 10
      // with catalyst and a voidage of 0.4 gives 4.
      p.when(ignoreNo, [&] { p.eq(names[2], group, liquid - withCat * BEDVOIDAGE); }).otherwise([&] {
        p.eq(names[3], group, liquid - withCat);
      });
      exportedThen();
    });
  };

  // Ties V to the vessel's dimensions; the caps in withCatalyst then use that V.
  p.procedure(call<QZProc_PVTVOL>("QZ_Eqn941", 342, 394758464, {L, DIAM, HTYPE, arg(m(&R::V))}));
  p.when(!is(&R::VALIDPHASES, "Vapor-Only"), [&] {
    // Links LEVEL to the volume including catalyst, not to VL itself; withCatalyst makes the step
    // between the two.
    p.procedure(call<QZProc_PLEVVES>("QZ_Eqn942", 343, 394762384,
                                     {arg(m(&R::LEVEL)), L, DIAM, VSTYPE, HTYPE, arg(m(&R::VL_WITH_CAT))}));
    withCatalyst(343, m(&R::VL), m(&R::VL_WITH_CAT), {"QZ_Eqn943", "QZ_Eqn944", "QZ_Eqn945", "QZ_Eqn946"},
                 [&] {
                   // An exported liquid-only reactor is full.
                   p.when(is(&R::VALIDPHASES, "Liquid-Only"),
                          [&] { p.eq("QZ_Eqn947", 343, m(&R::LEVEL) - m(&R::L)); });
                 });
  });
  p.when(oneOf(m(&R::VALIDPHASES),
               {"Liquid-FreeWater", "Liquid-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}),
         [&] {
           p.procedure(
               call<QZProc_PLEVVES>("QZ_Eqn948", 344, 394759248,
                                    {arg(m(&R::LEVEL2)), L, DIAM, VSTYPE, HTYPE, arg(m(&R::VL2_WITH_CAT))}));
           // The second liquid has no full-vessel rule, so the extra step for exported models is
           // empty.
           withCatalyst(344, m(&R::VL2), m(&R::VL2_WITH_CAT),
                        {"QZ_Eqn949", "QZ_Eqn950", "QZ_Eqn951", "QZ_Eqn952"}, [] {});
         });
}

void distributionPoints(Program& p) {
  const IntIndex r = p.intIndex();
  const TextIndex s = p.textIndex();
  p.loop(over(r, m(&R::RSET).set()), [&] {
    p.when(equals(global(&R::DISTTYPE), "CLD"), [&] {
       p.eq("QZ_Eqn953", 345, at(&R::N, r) - index(r));
     }).otherwise([&] {
      // The same segment total is used at every point, so this fixes N for each r: a total of 50
      // at point 100 gives 1000 * (100 / 50 - 1e-05), or 1999.99. The small constant keeps the
      // divisor from being zero when N is zero.
      p.eq("QZ_Eqn954", 345,
           sum({over(s, m(&R::SEGMENTS).set())}, at(&R::SFLOWC, s)) -
               index(r) / (1e-05 + 0.001 * at(&R::N, r)));
    });
  });
}

void catalystOutflow(Program& p) {
  const TextIndex c = p.textIndex(), k = p.textIndex(), j = p.textIndex();
  const SetSource catalyst = m(&R::CATALYST).set();
  const Expr RATE_CAT_OUT = m(&R::RATE_CAT_OUT), FL_OVER = m(&R::FL_OVER), FV_OVER = m(&R::FV_OVER);
  // These outlet terms carry their own indices k and j and do not depend on c, so they are built
  // once and shared by both phase branches below.
  const Expr outlets = flowOf(&R::OUT_P, catalyst, k, j) + flowOf(&R::OUT_L, catalyst, k, j);
  const Expr vented = flowOf(&R::OUT_V, catalyst, k, j);
  auto MWS = [&] { return at(&R::MWS, c); };
  // The polymer test comes first; with it, the catalyst feeds are not looked at.
  const Condition hasCatalyst = (is(&R::POLYMER_IN_PRODUCT, "Yes") || notEmpty(m(&R::CATALYSTCONS).set())) &&
                                notEmpty(m(&R::SITES).set());
  // Without sites, or with neither polymer nor catalyst feeds, RATE_CAT_OUT gets no equation here.
  p.when(hasCatalyst, [&] {
    p.when(is(&R::INIT, "No"), [&] {
       p.when(oneOf(m(&R::VALIDPHASES), {"Liquid-FreeWater", "Liquid-Liquid", "Liquid-Only"}),
              [&] {
                p.loop(over(c, catalyst), [&] {
                  p.eq("QZ_Eqn955", 346,
                       RATE_CAT_OUT - MWS() * (outlets + (vented + FL_OVER * at(&R::Z, c))));
                });
              })
           .elseIf(
               oneOf(m(&R::VALIDPHASES), {"Vapor-Liquid", "Vapor-Liquid-FreeWater", "Vapor-Liquid-Liquid"}),
               [&] {
                 // Both overflows count here, each with its own phase composition; the all-liquid
                 // branch has only FL_OVER with Z. A vapour-only reactor matches neither branch.
                 p.loop(over(c, catalyst), [&] {
                   p.eq("QZ_Eqn956", 346,
                        RATE_CAT_OUT -
                            MWS() * (outlets + ((vented + FL_OVER * at(&R::X, c)) + FV_OVER * at(&R::Y, c))));
                 });
               });
     }).otherwise([&] {
      // During initialisation the outflow is set from the catalyst entering, not from the outlets.
      // The connection is named before k is bound; the sum below binds it to CATALYSTCONS, whose
      // names must therefore be inlet connections.
      const Ref<Port> feed = connection(&R::IN_F, k);
      p.loop(over(c, catalyst), [&] {
        p.eq("QZ_Eqn957", 346,
             RATE_CAT_OUT - MWS() * sum({over(k, m(&R::CATALYSTCONS).set()), over(j, catalyst)},
                                        (feed->*&QZ_MAINPORT::F) * feed.at(&QZ_MAINPORT::Z, j)));
      });
    });
  });
}

}  // namespace

void declareVesselAndCatalystOutflow(Program& p) {
  vesselAndLevels(p);
  distributionPoints(p);
  catalystOutflow(p);
}

}  // namespace vorta3::reactor_equations
