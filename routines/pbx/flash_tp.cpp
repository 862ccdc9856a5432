// VX55IF_gpi2fe: a two-phase flash at given temperature (C) and pressure (bar) of an ideal mixture:
// Raoult K-values K_i = Psat_i(T) / P with Antoine vapour pressures, the vapour fraction from the
// Rachford-Rice equation g(VF) = sum z_i (K_i - 1) / (1 + VF (K_i - 1)) = 0, which falls with VF, and
// the phases and enthalpies of ideal_flash.h. Outputs: Y, X, VF, HV, HL.
//
// Outside the two-phase region the feed is one phase and the other is its first drop or bubble: below
// the bubble point (g(0) <= 0) VF = 0, x = z and y = K z / sum K z; above the dew point (g(1) >= 0)
// VF = 1, y = z and x = (z / K) / sum z / K. The derivatives are those of the solution: the vapour
// fraction's from one Newton step taken in dual numbers at the converged point.
#include <cmath>
#include <vector>

#include "routines/pbx/ideal_flash.h"
#include "routines/pbx/pbx_models.h"

namespace qz_routines {

namespace {

// g(VF) and dg/dVF.
Dual rachfordRice(const std::vector<Dual>& z, const std::vector<Dual>& k, Dual vf, Dual* slope) {
  Dual g(0.0), dg(0.0);
  for (size_t i = 0; i < z.size(); ++i) {
    const Dual excess = k[i] - Dual(1.0), share = Dual(1.0) + vf * excess;
    g = g + z[i] * excess / share;
    dg = dg - z[i] * excess * excess / (share * share);
  }
  *slope = dg;
  return g;
}

// The root of g between 0 and 1 (where g(0) > 0 > g(1)) by Newton's method kept inside its bracket.
double vapourFraction(const std::vector<Dual>& z, const std::vector<Dual>& k) {
  double low = 0.0, high = 1.0, vf = 0.5;
  for (int step = 0; step < 200; ++step) {
    Dual slope;
    const double g = rachfordRice(z, k, Dual(vf), &slope).v;
    if (g == 0.0) break;
    (g > 0.0 ? low : high) = vf;
    double next = vf - g / slope.v;
    if (!(next > low && next < high)) next = 0.5 * (low + high);
    const bool settled = std::abs(next - vf) <= 1e-16;
    vf = next;
    if (settled) break;
  }
  return vf;
}

// Each share divided by the sum of the shares.
std::vector<Dual> normalised(std::vector<Dual> shares) {
  Dual total(0.0);
  for (const Dual& s : shares) total = total + s;
  for (Dual& s : shares) s = s / total;
  return shares;
}

}  // namespace

void flashTP(RoutineArguments& a) {
  if (a.mode() == 1 || a.mode() == 2) return;
  const int64_t n = a.inputValues() - 2;
  Components components;
  if (n < 1 || !components.read(a, n)) {
    a.fail(kStatusNoComponentData);
    return;
  }
  evaluateWithDerivatives(a,
                          [](const RoutineArguments& a, const std::vector<Dual>& in, std::vector<Dual>& out) {
                            const int64_t n = a.inputValues() - 2;
                            Components components;
                            components.read(a, n);
                            const Dual t = in[0], p = in[1];
                            if (!(p.v > 0.0)) return false;
                            std::vector<Dual> z(in.begin() + 2, in.end()), k(n);
                            double total = 0.0;
                            for (int64_t i = 0; i < n; ++i) {
                              k[i] = raoultK(components, i, t, p);
                              if (z[i].v < 0.0 || !(k[i].v > 0.0) || !std::isfinite(k[i].v)) return false;
                              total += z[i].v;
                            }
                            if (!(total > 0.0)) return false;

                            Dual slope;
                            std::vector<Dual> x, y;
                            Dual vf;
                            if (rachfordRice(z, k, Dual(0.0), &slope).v <= 0.0) {
                              vf = Dual(0.0);
                              x = z;
                              y.resize(n);
                              for (int64_t i = 0; i < n; ++i) y[i] = k[i] * z[i];
                              y = normalised(y);
                            } else if (rachfordRice(z, k, Dual(1.0), &slope).v >= 0.0) {
                              vf = Dual(1.0);
                              y = z;
                              x.resize(n);
                              for (int64_t i = 0; i < n; ++i) x[i] = z[i] / k[i];
                              x = normalised(x);
                            } else {
                              const Dual root(vapourFraction(z, k));
                              vf = root - rachfordRice(z, k, root, &slope) / slope;
                              splitPhases(z, k, vf, x, y);
                            }
                            for (int64_t i = 0; i < n; ++i) {
                              out[i] = y[i];
                              out[n + i] = x[i];
                            }
                            out[2 * n] = vf;
                            out[2 * n + 1] = vapourEnthalpyOf(components, t, y);
                            out[2 * n + 2] = liquidEnthalpyOf(components, t, x);
                            return true;
                          });
}

}  // namespace qz_routines
