#include "models/reactions/glhhw/adsorption_forms.h"

#include "declarations/equations/interpret.h"

namespace adsorption {

using namespace decl;

void constants(Program& p, const char* lnName, const char* kName, int offset, Expr lnK, Expr k,
               const Coefficients& x, const rates::Temperature& t) {
  p.eq(lnName, offset, lnK - rates::correlation(x.a, x.b, x.c, x.d, t));
  p.eq(kName, offset, k - exp(lnK));
}

Expr expression(Expr express, Expr scale, LoopSpec terms, Expr k, LoopSpec components, Expr factor,
                Expr power) {
  return express -
         ((1.0 / scale) * pow(sum({std::move(terms)}, k * prod({std::move(components)}, factor)), power));
}

SetSource collected(LoopSpec terms, SetSource components) {
  const Slots slots = terms.set.slots() + components.slots().without(Slots(terms.slot));
  return SetSource(
      [terms, components](const Context& c) -> VXValue {
        Context& live = const_cast<Context&>(c);
        SlotIterator term(live, terms);
        QZ_SetValue all(vt::StringSet);
        while (term.Next()) all += components(live);
        return all;
      },
      slots);
}

Number scaleSum(LoopSpec terms, Number termScale, LoopSpec components, Number base, Number exponent) {
  const Number each = termScale * rates::product(std::move(components), pow(base, exponent), -1);
  const Slots slots = terms.set.slots() + each.slots().without(Slots(terms.slot));
  return Number(
      [terms, each](const Context& c) {
        // The loop's slot is the routine's own while it runs; the caller's context is a live one.
        Context& live = const_cast<Context&>(c);
        SlotIterator term(live, terms);
        double sum = 0.0;
        while (term.Next()) sum += each(live);
        return sum;
      },
      slots);
}

}  // namespace adsorption
