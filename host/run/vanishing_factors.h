// Rate constants that an exponential leaves 0 or beyond a number. An Arrhenius law states a constant
// as a factor times exp(...): where a parameter of the exponent is in the wrong unit (an activation
// energy in kJ/kmol where GJ/kmol is read), the exponential comes out 0, too small for a number, or
// not finite, and the constant with it while its factor is not 0. The assignments hold what they
// compute to that (declarations/assignments/program.h); this holds the stated equations to it, at the
// values the run starts from, so that the structures' rate constants (a polymer kinetics' K_ID and
// the like, stated by equations) are told as a reaction's computed constant is.
#pragma once
#include <string>
#include <vector>

class QZ_Container;

namespace tekmo {

struct ModelReport;

// One line for the first product of a nonzero factor and an exponential that comes out 0 or not
// finite at the current values, among the models' stated equations, with how many more there are:
// the value the equation states, the factor and what the exponent reads, with their values; paths
// from root. Costs one pass over the stated nodes, and a walk with values of the equations that hold
// an exponential.
std::vector<std::string> vanishingFactors(const std::vector<ModelReport>& models, const QZ_Container* root);

}  // namespace tekmo
