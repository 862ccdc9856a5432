// The rigorous phase-equilibrium relations, one residual per component with Raoult K-values
// K = Psat(T) / P, the forms the submodels state themselves for a lock value LOCK:
//   VX55IF_spykxD            y - EFF (1 + LOCK) K x
//   VX55IF_spykx_murphreeD   y - (YIN + EFF ((1 + LOCK) K x - YIN))
// Inputs Y, X, EFF over the components, LOCK, (YIN over the components,) T, P and the phase set,
// which does not enter. A pressure at or below 0 is outside the domain.
#include <cmath>

#include "routines/QZPropMod/QZPropMod_models.h"

namespace qz_routines {

namespace {

// The residuals from a relation of (y, the equilibrium value (1 + LOCK) K x, EFF, component k).
template <class Relation>
bool residuals(const RoutineArguments& a, const std::vector<Dual>& x, std::vector<Dual>& out, int64_t t,
               Relation relation) {
  const int64_t n = a.outputValues();
  Components components;
  components.read(a, n);
  const Dual p = x[t + 1];
  if (!(p.v > 0.0)) return false;
  for (int64_t k = 0; k < n; ++k) {
    const Dual equilibrium = (Dual(1.0) + x[3 * n]) * raoultK(components, k, x[t], p) * x[n + k];
    out[k] = x[k] - relation(equilibrium, x[2 * n + k], k);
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

void equilibriumRelation(RoutineArguments& a) {
  if (!haveData(a)) return;
  evaluateWithDerivatives(
      a, [](const RoutineArguments& a, const std::vector<Dual>& x, std::vector<Dual>& out) {
        const int64_t n = a.outputValues();
        return residuals(a, x, out, 3 * n + 1,
                         [](Dual equilibrium, Dual efficiency, int64_t) { return efficiency * equilibrium; });
      });
}

void murphreeRelation(RoutineArguments& a) {
  if (!haveData(a)) return;
  evaluateWithDerivatives(
      a, [](const RoutineArguments& a, const std::vector<Dual>& x, std::vector<Dual>& out) {
        const int64_t n = a.outputValues();
        return residuals(a, x, out, 4 * n + 1, [&x, n](Dual equilibrium, Dual efficiency, int64_t k) {
          const Dual in = x[3 * n + 1 + k];
          return in + efficiency * (equilibrium - in);
        });
      });
}

}  // namespace qz_routines
