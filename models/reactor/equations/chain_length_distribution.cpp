// The chain-length distribution W, while the flowsheet's distribution switch is on: W handed to the
// outlets, and balanced in the reactor with the instantaneous distribution of the free-radical element
// or of the Ziegler-Natta element's sites as its generation term, or with none without reactions.
#include "models/polymer/free_radical/freeradical2.h"
#include "models/polymer/ziegler_natta/zieglernatta4.h"
#include "models/reactor/equations/procedure_sites.h"
#include "models/reactor/equations/reactor_equations.h"
#include "models/reactor/equations/reactor_terms.h"

namespace vorta3::reactor_equations {

using namespace decl;

namespace {

using E = QZ_MATERIALPORTRP;
using FR2 = QZ_FREERADICAL2;
using ZN4 = QZ_ZIEGLERNATTA4;

struct ChainIndices {
  TextIndex k, c, q, s;
  IntIndex r, i;
};

// The balance of W(r) for polymer component c: its left side and what the feeds bring and the
// product takes; the kinetics add their generation term, if any. The feeds' W is read at the
// reactor's chain length r (a feed whose grid lacks it skips the statement, recorded as a miss).
struct Balance {
  Expr held, inOut;
  explicit Balance(const ChainIndices& x) : held(0), inOut(0) {
    const auto W = at(&R::W, x.r);
    const auto feed = connection(&R::IN_F, x.k);
    held = W.der() * at(&R::MC, x.c) + W * at(&R::MC, x.c).der();
    const Expr feeds = sum({over(x.k, setOf(&R::POLYMERCONS)), over(x.q, setOf(&R::POLYMER))},
                           (feed->*&QZ_MAINPORT::F * feed.at(&QZ_MAINPORT::Z, x.q)) * feed.at(&E::W, x.r));
    inOut = feeds - (m(&R::RATE_POL_OUT) / at(&R::MWS, x.c)) * W;
  }
  Expr with(Expr generation) const { return 1000.0 * held - 1000.0 * (inOut + generation); }
  Expr without() const { return 1000.0 * held - 1000.0 * inOut; }
};

void outlets(Program& p, const ChainIndices& x) {
  auto links = [&](auto multiport, const char* name) {
    const auto outlet = connection(multiport, x.k);
    p.loop(over(x.r, intersect(setOf(outlet, &E::RSET), setOf(&R::RSET))),
           [&] { p.eq(name, kPolymerGroup, outlet.at(&E::W, x.r) - at(&R::W, x.r)); });
  };
  p.loop(over(x.k, connectionSet(&R::OUT_P)),
         [&] { p.when(carriesPolymer(x.k), [&] { links(&R::OUT_P, "QZ_Eqn1152"); }); });
  p.loop(over(x.k, connectionSet(&R::OUT_L)), [&] { links(&R::OUT_L, "QZ_Eqn1153"); });
  // Unlike the attributes, the vapour outlet carries W also in the vapour-only case.
  p.when(is(&R::DISENGSWT, "Yes") || is(&R::VALIDPHASES, "Vapor-Only"),
         [&] { p.loop(over(x.k, connectionSet(&R::OUT_V)), [&] { links(&R::OUT_V, "QZ_Eqn1154"); }); });
}

void freeRadical(Program& p, const ChainIndices& x, const Condition& gpc, const Balance& balance) {
  const auto fr = at(&R::FR, 1);
  const Expr TAU = fr->*&FR2::TAU, BETA = fr->*&FR2::BETA, r = index(x.r);
  const Expr WC_INST = at(&R::WC_INST, x.r);
  const Expr shape = (TAU + BETA) * (TAU + 0.5 * (BETA * (TAU + BETA) * (-1 + r)));
  const Expr decay = exp(neg((TAU + BETA) * r));
  p.loop(over(x.r, setOf(&R::RSET)), [&] {
    p.when(gpc, [&] {
       p.eq("QZ_Eqn1155", kPolymerGroup, 1000.0 * WC_INST - 1000.0 * (shape * (r * r * decay)));
     }).otherwise([&] {
      p.eq("QZ_Eqn1156", kPolymerGroup, 1000.0 * WC_INST - 1000.0 * (shape * (r * decay)));
    });
    p.loop(over(x.c, setOf(&R::POLYMER)), [&] {
      p.eq("QZ_Eqn1157", kPolymerGroup, balance.with(WC_INST * (fr.at(&FR2::RATES, x.c)) * m(&R::POLRXNVOL)));
    });
  });
}

void zieglerNatta(Program& p, const ChainIndices& x, const Condition& gpc, const Balance& balance) {
  const auto zn = at(&R::ZN, 1);
  const IntIndex i = x.i;
  const Expr r = index(x.r), TAU = zn.at(&ZN4::TAU, i), SITEFRAC = at(&R::SITEFRAC, i);
  const Expr WINST = at(&R::WINST, i, x.r), WC_INST = at(&R::WC_INST, x.r);
  const SetSource sites = setOf(&R::SITES), rset = setOf(&R::RSET), segments = setOf(&R::SEGMENTS);
  // With disengagement the same call comes with the disengagement equations.
  p.when(is(&R::DISENGSWT, "No"), [&] {
    p.procedure(call<QZProc_PMOLWEIGHTS_SEG>("QZ_Eqn1158", kPolymerGroup, 394803824,
                                             {decl::array({over(x.s, segments)}, at(&R::MWSEGS, x.s))}));
  });
  p.loop(over(i, sites), [&] {
    p.loop(over(x.c, setOf(&R::POLYMER)), [&] {
      p.eq("QZ_Eqn1159", kPolymerGroup,
           SITEFRAC - (at(&R::POLSCALES, "SSFLOW") *
                       sum({over(x.s, segments)}, at(&R::RSITESEG, x.s, i, "SSFLOW") * at(&R::MWSEGS, x.s))) /
                          at(&R::RI, x.c));
    });
    p.loop(over(x.r, rset), [&] {
      p.when(gpc, [&] {
         p.eq("QZ_Eqn1160", kPolymerGroup,
              10000.0 * WINST - 10000.0 * ((SITEFRAC * TAU) * ((TAU * r) * (r * exp(neg(TAU * r))))));
       }).otherwise([&] {
        p.eq("QZ_Eqn1161", kPolymerGroup,
             10000.0 * WINST - 10000.0 * ((SITEFRAC * TAU) * ((TAU * r) * exp(neg(TAU * r)))));
      });
    });
  });
  p.loop(over(x.r, rset), [&] {
    p.eq("QZ_Eqn1162", kPolymerGroup,
         1000.0 * WC_INST - 1000.0 * sum({over(i, sites)}, at(&R::WINST, i, x.r)));
    p.loop(over(x.c, setOf(&R::POLYMER)), [&] {
      p.eq("QZ_Eqn1163", kPolymerGroup, balance.with(WC_INST * zn.at(&ZN4::RATES, x.c) * m(&R::POLRXNVOL)));
    });
  });
}

}  // namespace

void declareChainLengthDistribution(Program& p) {
  const ChainIndices x{p.textIndex(), p.textIndex(), p.textIndex(),
                       p.textIndex(), p.intIndex(),  p.intIndex()};
  const Balance balance(x);
  const Condition gpc = equals(global(&R::GPC), "On");
  const Condition reacting = is(&R::DISABLEREACS, "No") && is(&R::POLMETHOD, "Equation");
  p.when(equals(global(&R::DISTRIBUTION), "On"), [&] {
    outlets(p, x);
    // With reactions by equations but no kinetics that apply, W gets no balance.
    p.when(reacting && !namesNoStructure(m(&R::OPENFR)) && is(&R::POLKINETICS, "Free-Radical"),
           [&] { freeRadical(p, x, gpc, balance); })
        .elseIf(reacting && !namesNoStructure(m(&R::OPENZN)) && is(&R::POLKINETICS, "Zeigler Natta"),
                [&] { zieglerNatta(p, x, gpc, balance); })
        .elseIf(!reacting, [&] {
          p.loop({over(x.r, setOf(&R::RSET)), over(x.c, setOf(&R::POLYMER))},
                 [&] { p.eq("QZ_Eqn1164", kPolymerGroup, balance.without()); });
        });
  });
}

}  // namespace vorta3::reactor_equations
