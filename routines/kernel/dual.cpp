/*
 * Carries a formula's results from the decoded inputs to the outputs and the Jacobian; a rejected
 * input ends the call before any output is written.
 */
#include "routines/kernel/dual.h"

#include <algorithm>

namespace qz_routines {

void evaluateWithDerivatives(RoutineArguments& a, DualFormula formula) {
  if (a.mode() == 1 || a.mode() == 2) return;
  std::vector<Dual> x(static_cast<size_t>(a.inputValues()));
  std::vector<Dual> out(static_cast<size_t>(a.outputValues()));
  for (int64_t v = 0; v < a.inputValues(); ++v) x[v] = Dual(a.isNumber(v) ? a.number(v) : 0.0);
  if (!formula(a, x, out)) {
    a.fail(kStatusOutsideDomain);
    return;
  }
  for (int64_t r = 0; r < a.outputValues(); ++r) a.setOutput(r, out[r].v);
  if (!a.wantsDerivatives()) return;
  for (int64_t v = 0; v < a.inputValues(); ++v) {
    if (!a.isNumber(v)) continue;  // a text has no derivative
    // With a single tangent set, out[r].d is the partial derivative by input v, so it must return
    // to 0 before the next pass.
    x[v].d = 1.0;
    std::fill(out.begin(), out.end(), Dual());
    formula(a, x, out);
    for (int64_t r = 0; r < a.outputValues(); ++r) a.setDerivative(r, v, out[r].d);
    x[v].d = 0.0;
  }
}

}  // namespace qz_routines
