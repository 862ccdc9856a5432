// Properties of an ideal mixture from the component data: VX55IF_gpi0wx the molar weight sum x MW,
// VX55IF_gpidvhx the ideal-gas enthalpy sum y cp (T - 25) and VX55IF_gpidlhx the ideal liquid's,
// sum x (cp (T - 25) - hvap), both from the ideal gas at 25 C. Pressure does not enter.
#include "routines/pbx/pbx_models.h"

namespace qz_routines {

namespace {

// The mole fractions are the input values after the leading ones; the call fails without data for
// every one of their components.
bool haveData(RoutineArguments& a, int64_t leading) {
  if (a.mode() == 1 || a.mode() == 2) return false;  // nothing to do before or after a solution
  Components components;
  if (components.read(a, a.inputValues() - leading)) return true;
  a.fail(kStatusNoComponentData);
  return false;
}

// sum over the components of x_k times term(k), x from input value first on.
template <class Term>
Dual weightedSum(const RoutineArguments& a, const std::vector<Dual>& x, int64_t first, Term term) {
  Components components;
  components.read(a, a.inputValues() - first);
  Dual sum;
  for (int64_t k = 0; first + k < a.inputValues(); ++k) sum = sum + x[first + k] * term(components, k);
  return sum;
}

Dual heating(const std::vector<Dual>& x, const Components& c, int64_t k) {
  return Dual(c.get(k, tekmo::kVapourHeatCapacity)) * (x[0] - Dual(tekmo::kReferenceTemperature));
}

}  // namespace

void molarWeight(RoutineArguments& a) {
  if (!haveData(a, 0)) return;
  evaluateWithDerivatives(
      a, [](const RoutineArguments& a, const std::vector<Dual>& x, std::vector<Dual>& out) {
        out[0] = weightedSum(
            a, x, 0, [](const Components& c, int64_t k) { return Dual(c.get(k, tekmo::kMolarWeight)); });
        return true;
      });
}

void vapourEnthalpy(RoutineArguments& a) {
  if (!haveData(a, 2)) return;
  evaluateWithDerivatives(
      a, [](const RoutineArguments& a, const std::vector<Dual>& x, std::vector<Dual>& out) {
        out[0] = weightedSum(a, x, 2, [&x](const Components& c, int64_t k) { return heating(x, c, k); });
        return true;
      });
}

void liquidEnthalpy(RoutineArguments& a) {
  if (!haveData(a, 2)) return;
  evaluateWithDerivatives(a,
                          [](const RoutineArguments& a, const std::vector<Dual>& x, std::vector<Dual>& out) {
                            out[0] = weightedSum(a, x, 2, [&x](const Components& c, int64_t k) {
                              return heating(x, c, k) - Dual(c.get(k, tekmo::kHeatOfVaporisation));
                            });
                            return true;
                          });
}

}  // namespace qz_routines
