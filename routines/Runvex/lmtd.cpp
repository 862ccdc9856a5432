// VX55IF_splmtd: the log-mean temperature difference of two streams. Inputs: stream 1 in, stream 2
// in, stream 1 out, stream 2 out, arrangement. In countercurrent flow the two end differences are
// (1 in - 2 out) and (1 out - 2 in); the mean is (d1 - d2) / ln(d1 / d2), d1 itself where the two are
// equal. Differences of opposite sign or zero (a temperature cross) and any other arrangement are
// outside the domain.
#include <cmath>

#include "routines/Runvex/runvex_models.h"

namespace qz_routines {

namespace {

// d2 g(e) with e = d1 / d2 - 1 and g(e) = e / ln(1 + e); near e = 0 the series of g, whose next term
// (19/720 e^4) is below rounding there.
Dual logMean(Dual d1, Dual d2) {
  const Dual e = (d1 - d2) / d2;
  if (std::abs(e.v) < 1e-4)
    return d2 * (Dual(1.0) + e * (Dual(0.5) + e * (Dual(-1.0 / 12.0) + e * Dual(1.0 / 24.0))));
  return d2 * e / log1p(e);
}

}  // namespace

void lmtd(RoutineArguments& a) {
  evaluateWithDerivatives(
      a, [](const RoutineArguments& args, const std::vector<Dual>& x, std::vector<Dual>& out) {
        if (!sameText(args.text(4), "Countercurrent")) return false;
        const Dual d1 = x[0] - x[3], d2 = x[2] - x[1];
        if (!(d1.v * d2.v > 0.0)) return false;
        out[0] = logMean(d1, d2);
        return true;
      });
}

}  // namespace qz_routines
