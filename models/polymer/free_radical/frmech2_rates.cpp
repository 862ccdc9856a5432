// The component rates and the rate constants: each role's consumption (or zero rate) followed, in the
// same loop, by the rate constants that role takes part in; the rate-constant blocks of the other
// types between them, each from its row of frmech2_rate_constants.def; then the monomer balances.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "declarations/equations/registration_reports.h"
#include "host/paths.h"
#include "host/text.h"
#include "models/polymer/free_radical/frmech2_equations.h"

namespace frmech2_equations {

using namespace decl;

namespace {

enum class Shape { A, B, C };
// Where a block makes its hide test: once per code, per element of its loops, or the block's own place.
enum class Test { CODE, ELEMENT, OWN };

// A rate constant's gel factor GF(GEL) where GELCORRELATION(GEL) is "User Correlation": the gel model
// states no equation for it, so unless the user fixed it the rate reads a value nothing gives. One
// line per correlation, whichever rate constants read it.
template <class GEL, class... Keys>
RawStatement unstatedGelFactor(GEL FR::*gel, Keys... keys) {
  const auto named = fr().at(gel, keys...);
  return reportAtRegistration("GELCORRELATION", [named](const Context& c) -> std::string {
    M* self = static_cast<M*>(c.self);
    const FR* structure = self->FR.Structure();
    const auto* number = named.find(c);
    if (!structure || !number || tekmo::equalFolded(structure->GELEFFECTS.fv().String(), "No")) return "";
    const QZ_Matrix::Index i(number->fv().Integer());
    const QZ_Type* correlation = structure->GELCORRELATION.Lookup(&i, 1);
    if (!correlation || !tekmo::equalFolded(correlation->fv().String(), "User Correlation")) return "";
    const auto* factors = dynamic_cast<const QZ_Matrix*>(self->GF.ExternalLink());
    const auto* factor = factors ? dynamic_cast<const QZ_REALVARIABLE*>(factors->Lookup(&i, 1)) : nullptr;
    if (!factor || factor->SPEC.fv().Spec() == QZ_SPEC_FIXED) return "";
    const std::string gf = tekmo::treePath(*factor);
    return tekmo::treePath(*correlation) +
           " is \"User Correlation\", for which no equation states the gel factor " + gf +
           " that rate constants read: fix it (" + gf +
           ".SPEC=Fixed) and give its value, or choose a correlation";
  });
}

// The Arrhenius law of a rate constant, its parameters found with the constant's own keys. The gel
// factor is the element of GF whose number the GEL parameter holds when the equation is stated; a
// factor no equation states is reported where it is read.
template <class K, class K0, class AE, class AV, class TR, class GEL, class... Keys>
Expr arrhenius(Program& p, Shape shape, std::optional<double> fL, Expr fR, K M::*constant, K0 FR::*k0,
               AE FR::*ae, AV FR::*av, TR FR::*tr, GEL FR::*gel, Keys... keys) {
  const Expr P = external(&M::P), TK = external(&M::TK), RGAS = member(&M::RGAS);
  const Expr activation = (fr().at(ae, keys...) + 1e-04 * (P * fr().at(av, keys...))) / RGAS;
  const Expr arr = exp(neg(activation * (1 / TK - 1 / Expr(fr().at(tr, keys...)))));
  const Expr rate = at(constant, keys...);
  Expr right = fr().at(k0, keys...) * arr;
  if (shape != Shape::C) {
    p.raw(unstatedGelFactor(gel, keys...));
    right = right * ext(&M::GF, fr().at(gel, keys...));
  }
  return (fL ? *fL * rate : rate) - fR * right;
}

// One reaction type's rate constants: the equation at the loops' current elements in either form,
// and the loops and test that state it.
struct RateType {
  std::function<void(bool hidden)> state;
  LoopSpec codes;
  std::vector<LoopSpec> inner;
  Test test = Test::CODE;
  const char* key = nullptr;
};

// The key's REACTION option is "Hide", without regard to case.
Condition hidden(const char* key) { return equals(fr().at(&FR::REACTION, key), "Hide"); }

// A block in its place: the codes, then the hide test and the inner loops of either form, or the
// loops with the test inside.
void declareBlock(Program& p, const RateType& type) {
  const Condition hide = hidden(type.key);
  if (type.test == Test::CODE) {
    p.loop(type.codes, [&] {
      p.when(hide, [&] { p.loop(type.inner, [&] { type.state(true); }); }).otherwise([&] {
        p.loop(type.inner, [&] { type.state(false); });
      });
    });
    return;
  }
  std::vector<LoopSpec> loops = {type.codes};
  loops.insert(loops.end(), type.inner.begin(), type.inner.end());
  p.loop(loops, [&] { p.when(hide, [&] { type.state(true); }).otherwise([&] { type.state(false); }); });
}

}  // namespace

Expr specialInitiation(TextIndex r, TextIndex q, TextIndex c) {
  const Expr EPS = member(&M::EPS);
  return (at(&M::K_SI, r, q, c) * pow(at(&M::CONC, c) + EPS, fr().at(&FR::A_SI, q))) *
         (pow(at(&M::CONC, q) + EPS, fr().at(&FR::B_SI, q)) *
          pow(Expr(fr()->*&FR::HNU_SI) + EPS, fr().at(&FR::C_SI, q)));
}

void declareRates(Program& p, const Indices& x) {
  const TextIndex r = x.r, i = x.i, c = x.c, q = x.q, m = x.m, n = x.n, a = x.a, h = x.h, s = x.s, k = x.k;
  std::map<std::string, RateType> types;
#define SET(name) frSet(&FR::name)
#define NONE std::nullopt
#define FRM_UNPACK(...) __VA_ARGS__
#define FRM_RATE(code, key, hiddenNumber, fullNumber, group, test, loops, keys, shape, fL, fR)        \
  types[#code] = RateType{                                                                            \
      [&](bool hiddenForm) {                                                                          \
        if (hiddenForm)                                                                               \
          p.eq("QZ_Eqn" #hiddenNumber, group, single(at(&M::K_##code, FRM_UNPACK keys)));             \
        else                                                                                          \
          p.eq("QZ_Eqn" #fullNumber, group,                                                           \
               arrhenius(p, Shape::shape, fL, Expr(fR), &M::K_##code, &FR::K0_##code, &FR::AE_##code, \
                         &FR::AV_##code, &FR::TR_##code, &FR::GEL_##code, FRM_UNPACK keys));          \
      },                                                                                              \
      over(r, SET(code##SET)), std::vector<LoopSpec>{FRM_UNPACK loops}, Test::test, key};
#include "models/polymer/free_radical/frmech2_rate_constants.def"
#undef FRM_RATE
#undef FRM_UNPACK
#undef NONE
  const auto block = [&](const char* code) { declareBlock(p, types.at(code)); };

  p.loop(over(i, SET(INISET)), [&] {
    p.eq("QZ_Eqn3", 141,
         consumption(i, sum({over(r, SET(IDSET))}, at(&M::K_ID, r, i) * CONC(i)) +
                            sum({over(r, SET(IDCSET)), over(k, SET(CATSET))},
                                (at(&M::K_IDC, r, i, k) * CONC(i)) * CONC(k))));
    block("ID");
  });

  // Every co-initiator takes the same branch: the sum does not depend on it. Equal or not a number
  // is not above.
  const Number rmin = numberOf(member(&M::RMIN));
  const Condition exponentsAboveRMIN(
      [rmin](const Context& context) {
        return self<M>().find(context)->SumCoinitiatorExponents() > rmin(context);
      },
      rmin.slots());
  p.loop(over(c, SET(CINISET)), [&] {
    p.when(exponentsAboveRMIN, [&] {
       p.eq("QZ_Eqn6", 142,
            consumption(c, sum({over(r, SET(SISET)), over(q, SET(MONSISET))}, specialInitiation(r, q, c))));
     }).otherwise([&] { p.eq("QZ_Eqn7", 142, single(ext(&M::RATES, c))); });
    block("SI");
  });

  block("CI");
  block("CP");
  block("CTM");

  p.loop(over(a, SET(AGSET)), [&] {
    p.eq("QZ_Eqn16", 146,
         consumption(a, sum({over(r, SET(CTASET)), over(m, SET(MONSET))},
                            (at(&M::K_CTA, r, m, a) * CONC(a)) * MU0(m))));
    block("CTA");
  });

  // Inhibition follows its own option, as every other type does; its full form runs the monomers
  // outside the codes.
  const RateType& inhibition = types.at("CX");
  p.loop(over(h, SET(INHSET)), [&] {
    p.when(isEmpty(SET(CXSET)), [&] { p.eq("QZ_Eqn23", 147, single(ext(&M::RATES, h))); })
        .elseIf(hidden(inhibition.key),
                [&] {
                  p.loop({over(r, SET(CXSET)), over(m, SET(MONSET))}, [&] { inhibition.state(true); });
                  p.eq("QZ_Eqn20", 147, single(ext(&M::RATES, h)));
                })
        .otherwise([&] {
          p.loop({over(m, SET(MONSET)), over(r, SET(CXSET))}, [&] { inhibition.state(false); });
          p.eq("QZ_Eqn22", 147,
               consumption(h, sum({over(r, SET(CXSET)), over(m, SET(MONSET))},
                                  (at(&M::K_CX, r, m, h) * CONC(h)) * MU0(m))));
        });
  });

  block("TC");
  block("TD");
  block("IDC");
  block("CTP");

  p.loop(over(s, SET(SOLSET)), [&] {
    p.eq("QZ_Eqn32", 152,
         consumption(s, sum({over(r, SET(CTSSET)), over(m, SET(MONSET))},
                            (at(&M::K_CTS, r, m, s) * CONC(s)) * MU0(m))));
    block("CTS");
  });

  block("BS");
  block("SCB");

  p.loop(over(m, SET(MONSET)), [&] {
    p.eq("QZ_Eqn39", 155,
         (specialInitiationOf(x, m) + chainInitiationOf(x, m)) +
             (Expr(ext(&M::RATES, m)) +
              (entering(x, &M::K_CP, &FR::CPSET, m) + entering(x, &M::K_CTM, &FR::CTMSET, m))));
  });
#undef SET
}

}  // namespace frmech2_equations
