// Properties of an ideal mixture component by component, one output per component of the list:
//   VX55IF_gpizp0   vapour pressures Psat(T) (Antoine, bar from T in C)
//   VX55IF_gpidlfu  liquid fugacity coefficients Psat(T) / P, those of the pure liquids
//   VX55IF_gpilax   liquid activity coefficients, 1 in an ideal liquid
//   VX55IF_gpidvfu  vapour fugacity coefficients, 1 in an ideal gas
// The first two need the host's component data; a pressure at or below 0 is outside the domain of
// the liquid fugacities. The compositions do not enter.
#include <cmath>

#include "routines/pbx/pbx_models.h"

namespace qz_routines {

namespace {

// Psat(T) / P of every output's component, T the first input value and P the given dual.
bool saturationRatios(const RoutineArguments& a, Dual t, Dual p, std::vector<Dual>& out) {
  Components components;
  components.read(a, a.outputValues());
  for (int64_t k = 0; k < a.outputValues(); ++k) {
    out[k] = raoultK(components, k, t, p);
    if (!std::isfinite(out[k].v)) return false;
  }
  return true;
}

bool haveData(RoutineArguments& a) {
  if (a.mode() == 1 || a.mode() == 2) return false;  // nothing to do before or after a solution
  Components components;
  if (components.read(a, a.outputValues())) return true;
  a.fail(kStatusNoComponentData);
  return false;
}

}  // namespace

void vapourPressures(RoutineArguments& a) {
  if (!haveData(a)) return;
  evaluateWithDerivatives(a,
                          [](const RoutineArguments& a, const std::vector<Dual>& x, std::vector<Dual>& out) {
                            return saturationRatios(a, x[0], Dual(1.0), out);
                          });
}

void liquidFugacities(RoutineArguments& a) {
  if (!haveData(a)) return;
  evaluateWithDerivatives(a,
                          [](const RoutineArguments& a, const std::vector<Dual>& x, std::vector<Dual>& out) {
                            return x[1].v > 0.0 && saturationRatios(a, x[0], x[1], out);
                          });
}

void idealCoefficients(RoutineArguments& a) {
  evaluateWithDerivatives(a, [](const RoutineArguments& a, const std::vector<Dual>&, std::vector<Dual>& out) {
    for (int64_t k = 0; k < a.outputValues(); ++k) out[k] = Dual(1.0);
    return true;
  });
}

}  // namespace qz_routines
