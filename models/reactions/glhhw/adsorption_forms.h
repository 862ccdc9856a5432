// What an adsorption expression states, in the style of rate_forms.h: each builder takes its terms,
// group offset and names, so the GLHHW class model and the LHHW rate model can state the same
// equations over their own members.
#pragma once
#include "declarations/equations/equations.h"
#include "models/reactions/rate_forms.h"

namespace adsorption {

// The four temperature coefficients of one adsorption term.
struct Coefficients {
  decl::Expr a, b, c, d;
};

// lnName: lnK - ((a + (b / TK)) + ((c * ln(TK)) + (d * TK))); kName: K - exp(lnK); both at offset.
void constants(decl::Program& p, const char* lnName, const char* kName, int offset, decl::Expr lnK,
               decl::Expr k, const Coefficients& coefficients, const rates::Temperature& t);

// express - ((1.0 / scale) * (sum[for each term: K(term) * prod[for each component: factor]] ^ power))
decl::Expr expression(decl::Expr express, decl::Expr scale, decl::LoopSpec terms, decl::Expr k,
                      decl::LoopSpec components, decl::Expr factor, decl::Expr power);

// The components of every term, each once, in the order the terms first name them.
decl::SetSource collected(decl::LoopSpec terms, decl::SetSource components);

// The unscaled adsorption sum at a reference state, as a number: the sum over terms of
// termScale(term) * prod over the term's components of base ^ exponent.
decl::Number scaleSum(decl::LoopSpec terms, decl::Number termScale, decl::LoopSpec components,
                      decl::Number base, decl::Number exponent);

}  // namespace adsorption
