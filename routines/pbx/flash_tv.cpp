// VX55IF_gpi2tv: a two-phase flash at given temperature (C) and vapour fraction of an ideal mixture:
// Raoult K-values K_i = Psat_i(T) / P with Antoine vapour pressures. The pressure solves the
// Rachford-Rice equation sum z_i (K_i - 1) / (1 + VF (K_i - 1)) = 0, which rises with 1 / P between
// the bubble point (VF = 0, P = sum z Psat / sum z) and the dew point (VF = 1); then
// x_i = z_i / (1 + VF (K_i - 1)) and y_i = K_i x_i. Enthalpies from 25 C: vapour sum y cp (T - 25),
// liquid sum x (cp (T - 25) - hvap). Outputs: P, Y, X, HV, HL.
#include <cmath>
#include <vector>

#include "routines/pbx/ideal_flash.h"
#include "routines/pbx/pbx_models.h"

namespace qz_routines {

void flashTV(RoutineArguments& a) {
  if (a.mode() == 1 || a.mode() == 2) return;
  const int64_t n = a.inputValues() - 2;
  Components components;
  if (n < 1 || !components.read(a, n)) {
    a.fail(kStatusNoComponentData);
    return;
  }
  const double t = a.number(0), vf = a.number(1);
  std::vector<double> z(n), psat(n);
  double total = 0.0, bubble = 0.0, dew = 0.0;
  for (int64_t k = 0; k < n; ++k) {
    z[k] = a.number(2 + k);
    psat[k] = components.vapourPressure(k, t);
    if (z[k] < 0.0 || !(psat[k] > 0.0) || !std::isfinite(psat[k])) {
      a.fail(kStatusOutsideDomain);
      return;
    }
    total += z[k];
    bubble += z[k] * psat[k];
    dew += z[k] / psat[k];
  }
  if (!(total > 0.0) || !(vf >= 0.0 && vf <= 1.0)) {
    a.fail(kStatusOutsideDomain);
    return;
  }

  // Safeguarded Newton on q = 1 / P within the bubble and dew bounds.
  double low = total / bubble, high = dew / total, q = 0.5 * (low + high);
  for (int step = 0; step < 100; ++step) {
    double g = 0.0, slope = 0.0;
    for (int64_t k = 0; k < n; ++k) {
      const double share = 1.0 + vf * (psat[k] * q - 1.0);
      g += z[k] * (psat[k] * q - 1.0) / share;
      slope += z[k] * psat[k] / (share * share);
    }
    if (g == 0.0) break;
    (g < 0.0 ? low : high) = q;
    double next = q - g / slope;
    if (!(next > low && next < high)) next = 0.5 * (low + high);
    const bool settled = std::abs(next - q) <= 1e-15 * q;
    q = next;
    if (settled) break;
  }

  std::vector<double> k(n), x, y;
  for (int64_t i = 0; i < n; ++i) k[i] = psat[i] * q;
  splitPhases(z, k, vf, x, y);
  a.setOutput(0, 1.0 / q);
  for (int64_t i = 0; i < n; ++i) {
    a.setOutput(1 + i, y[i]);
    a.setOutput(1 + n + i, x[i]);
  }
  a.setOutput(1 + 2 * n, vapourEnthalpyOf(components, t, y));
  a.setOutput(2 + 2 * n, liquidEnthalpyOf(components, t, x));
}

}  // namespace qz_routines
