/*
 * Builds adsorption equations, sets and numbers purely from the caller's arguments and keeps no
 * state.
 */
#include "models/reactions/glhhw/adsorption_forms.h"

#include <utility>

namespace adsorption {

using namespace decl;

void constants(Program& p, const char* lnName, const char* kName, int offset, Expr lnK, Expr k,
               const Coefficients& x, const rates::Temperature& t) {
  p.eq(lnName, offset, lnK - rates::correlation(x.a, x.b, x.c, x.d, t));
  // Reads the lnK variable that the row above determines, so the correlation is stated only once.
  p.eq(kName, offset, k - exp(lnK));
}

Expr expression(Expr express, Expr scale, LoopSpec terms, Expr k, LoopSpec components, Expr factor,
                Expr power) {
  // One term with k 3 and factor 4, power 2 and scale 2 gives (3 * 4)^2 / 2 = 72.
  return express -
         ((1.0 / scale) * pow(sum({std::move(terms)}, k * prod({std::move(components)}, factor)), power));
}

SetSource collected(LoopSpec terms, SetSource components) {
  // The term index is bound by the loop inside, so it is removed from what the result depends on.
  const Slots slots = terms.set.slots() + components.slots().without(Slots(terms.slot));
  return SetSource(
      [terms, components](const Context& c) -> VXValue {
        QZ_SetValue all(vt::StringSet);
        rates::forEachElement(c, terms, [&](const Context& own) { all += components(own); });
        return all;
      },
      slots);
}

Number scaleSum(LoopSpec terms, Number termScale, LoopSpec components, Number base, Number exponent) {
  return rates::total(std::move(terms),
                      termScale * rates::product(std::move(components), pow(base, exponent), -1));
}

}  // namespace adsorption
