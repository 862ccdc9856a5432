#include "routines/Runvex/vessel.h"

#include <array>
#include <numbers>

#include "routines/Runvex/runvex_models.h"

namespace qz_routines::vessel {

namespace {

constexpr double kPi = std::numbers::pi;

Dual depthOf(Head head, Dual radius) {
  switch (head) {
    case Head::Flat:
      return Dual(0.0);
    case Head::Elliptical:
      return radius * Dual(0.5);
    case Head::Hemispherical:
      break;
  }
  return radius;
}

// Volume of the lower head (a half spheroid of depth a) up to a height z <= a above its lowest point.
Dual capVolume(Dual radius, Dual depth, Dual z) {
  return Dual(kPi) * radius * radius * (z * z / depth - z * z * z / (Dual(3.0) * depth * depth));
}

// Surface of the lower head from its lowest point up to z (0 <= z <= a). For a half spheroid of
// equatorial radius R and depth a, the zone between heights s1 and s2 measured from the equator is
// pi R [s sqrt(1 + k^2 s^2) + asinh(k s) / k] between the two, k^2 = (R^2 - a^2) / a^4; a hemisphere
// (k = 0) gives Archimedes' 2 pi R z.
Dual zoneArea(Head head, Dual radius, Dual depth, Dual z) {
  if (head == Head::Hemispherical) return Dual(2.0 * kPi) * radius * z;
  const Dual k = sqrt(radius * radius - depth * depth) / (depth * depth);
  auto primitive = [&](Dual s) { return s * sqrt(Dual(1.0) + k * k * s * s) + asinh(k * s) / k; };
  return Dual(kPi) * radius * (primitive(z - depth) - primitive(-depth));
}

Dual headArea(Head head, Dual radius, Dual depth) {
  if (head == Head::Flat) return Dual(kPi) * radius * radius;
  return zoneArea(head, radius, depth, depth);
}

// Area of a circular segment of height h in a circle of radius R.
Dual segmentArea(Dual radius, Dual h) {
  const Dual rest = radius - h;
  return radius * radius * acos(rest / radius) - rest * sqrt(h * (Dual(2.0) * radius - h));
}

// Gauss-Legendre nodes and weights on [-1, 1].
constexpr int kNodes = 24;
struct GaussRule {
  std::array<double, kNodes> x{}, w{};
};
const GaussRule& gaussRule() {
  static const GaussRule rule = [] {
    GaussRule g;
    for (int i = 0; i < kNodes; ++i) {
      double x = std::cos(kPi * (i + 0.75) / (kNodes + 0.5)), dp = 1.0;
      for (int step = 0; step < 100; ++step) {
        double p0 = 1.0, p1 = x;
        for (int k = 2; k <= kNodes; ++k) {
          const double p2 = ((2.0 * k - 1.0) * x * p1 - (k - 1.0) * p0) / k;
          p0 = p1;
          p1 = p2;
        }
        dp = kNodes * (x * p1 - p0) / (x * x - 1.0);
        const double dx = p1 / dp;
        x -= dx;
        if (std::abs(dx) < 1e-16) break;
      }
      g.x[i] = x;
      g.w[i] = 2.0 / ((1.0 - x * x) * dp * dp);
    }
    return g;
  }();
  return rule;
}

template <class F>
Dual integrate(F f, Dual low, Dual high) {
  const Dual half = (high - low) * Dual(0.5), middle = (high + low) * Dual(0.5);
  Dual sum;
  const GaussRule& g = gaussRule();
  for (int i = 0; i < kNodes; ++i) sum = sum + Dual(g.w[i]) * f(middle + half * Dual(g.x[i]));
  return sum * half;
}

// Wetted surface of one head of a horizontal vessel up to level h (0 < h < D). The head is half a
// spheroid whose axis lies level: its points are (a cos t, R sin t cos phi, R sin t sin phi) with
// surface element R sin t sqrt(R^2 cos^2 t + a^2 sin^2 t) dt dphi. At a given t the points below the
// level are those with R sin t sin phi <= h - R: all of the ring, none of it, or an arc of length
// pi + 2 asin((h - R) / (R sin t)). The arc part is integrated over t = t* + u^2 from the angle t*
// where the ring first meets the level, which keeps the integrand smooth.
Dual horizontalHeadArea(Dual radius, Dual depth, Dual h) {
  const Dual c = h - radius;
  const Dual below = c.v < 0.0 ? -c : c;
  const Dual start = asin(below / radius);
  auto density = [&](Dual t) {
    const Dual s = sin(t), co = cos(t);
    return radius * s * sqrt(radius * radius * co * co + depth * depth * s * s);
  };
  Dual area;
  if (c.v > 0.0) area = Dual(2.0 * kPi) * integrate(density, Dual(0.0), start);  // whole rings
  auto arc = [&](Dual u) {
    const Dual t = start + u * u;
    Dual ratio = c / (radius * sin(t));
    if (ratio.v >= 1.0) ratio = Dual(1.0);
    if (ratio.v <= -1.0) ratio = Dual(-1.0);
    return density(t) * (Dual(kPi) + Dual(2.0) * asin(ratio)) * Dual(2.0) * u;
  };
  return area + integrate(arc, Dual(0.0), sqrt(Dual(kPi / 2.0) - start));
}

}  // namespace

bool orientationOf(std::string_view text, bool& vertical) {
  if (sameText(text, "Vertical")) return vertical = true, true;
  if (sameText(text, "Horizontal")) return vertical = false, true;
  return false;
}

bool headOf(std::string_view text, Head& head) {
  if (sameText(text, "Flat")) return head = Head::Flat, true;
  if (sameText(text, "Elliptical")) return head = Head::Elliptical, true;
  if (sameText(text, "Hemispherical")) return head = Head::Hemispherical, true;
  return false;
}

Dual totalVolume(Head head, Dual length, Dual diameter) {
  const Dual radius = diameter * Dual(0.5), depth = depthOf(head, radius);
  const Dual section = Dual(kPi) * radius * radius;
  return section * length + Dual(4.0 / 3.0) * section * depth;
}

Dual liquidVolume(const Shape& shape, Dual h) {
  const Dual radius = shape.diameter * Dual(0.5), depth = depthOf(shape.head, radius);
  const Dual& length = shape.length;
  const Dual total = totalVolume(shape.head, length, shape.diameter);
  if (h.v <= 0.0) return Dual(0.0);
  if (shape.vertical) {
    const Dual section = Dual(kPi) * radius * radius;
    const Dual head = Dual(2.0 / 3.0) * section * depth;
    if (h.v < depth.v) return capVolume(radius, depth, h);
    if (h.v <= depth.v + length.v) return head + section * (h - depth);
    if (h.v < 2.0 * depth.v + length.v)
      return total - capVolume(radius, depth, Dual(2.0) * depth + length - h);
    return total;
  }
  if (h.v >= shape.diameter.v) return total;
  // Both heads together make one spheroid with semi-axis a along the vessel's axis: the sphere's cap
  // below the level, stretched by a / R.
  const Dual heads = depth / radius * Dual(kPi / 3.0) * h * h * (Dual(3.0) * radius - h);
  return length * segmentArea(radius, h) + heads;
}

Dual wettedArea(const Shape& shape, Dual h) {
  const Dual radius = shape.diameter * Dual(0.5), depth = depthOf(shape.head, radius);
  const Dual& length = shape.length;
  const Dual head = headArea(shape.head, radius, depth);
  const Dual wall = Dual(kPi) * shape.diameter * length;
  if (h.v <= 0.0) return Dual(0.0);
  if (shape.vertical) {
    if (h.v < depth.v) return zoneArea(shape.head, radius, depth, h);
    if (h.v <= depth.v + length.v) return head + Dual(kPi) * shape.diameter * (h - depth);
    if (h.v < 2.0 * depth.v + length.v)
      return Dual(2.0) * head + wall - zoneArea(shape.head, radius, depth, Dual(2.0) * depth + length - h);
    return Dual(2.0) * head + wall;
  }
  if (h.v >= shape.diameter.v) return Dual(2.0) * head + wall;
  const Dual arc = Dual(2.0) * radius * acos((radius - h) / radius);
  return length * arc + Dual(2.0) * horizontalHeadArea(radius, depth, h);
}

}  // namespace qz_routines::vessel
