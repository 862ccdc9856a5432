/*
 * Computes a quadratic function of the inputs whose coefficients are hashed from the routine's
 * name, so the same call gives the same outputs every time. Coefficients are not stored: the value
 * and derivative loops each regenerate them from the same seed, row and column.
 */
#include "routines/kernel/placeholder.h"

#include <cstdint>
#include <string_view>

namespace qz_routines {

namespace {

uint64_t hashText(std::string_view text) {
  uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

// A number in [0, 1) from the seed and two indexes (splitmix64 finaliser).
double unit(uint64_t seed, uint64_t i, uint64_t j) {
  uint64_t z = seed ^ (i * 0x9E3779B97F4A7C15ull) ^ (j * 0xC2B2AE3D27D4EB4Full);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  // The top 53 bits fit a double exactly, so the result stays below 1.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

// These two indexes lie at the top of the 64-bit range, where no input index reaches.
constexpr uint64_t kOffset = ~uint64_t{0};  // index of b_r
constexpr uint64_t kCurve = ~uint64_t{1};   // index of k_r

}  // namespace

void placeholder(RoutineArguments& a) {
  if (a.mode() == 1 || a.mode() == 2) return;
  const uint64_t seed = hashText(a.routine().name);
  const int64_t values = a.inputValues();
  for (int64_t r = 0; r < a.outputValues(); ++r) {
    const auto row = static_cast<uint64_t>(r);
    double sum = 0.0;
    for (int64_t v = 0; v < values; ++v) {
      const double x = a.isNumber(v) ? a.number(v) : unit(hashText(a.text(v)), 0, 0);
      sum += (2.0 * unit(seed, row, static_cast<uint64_t>(v)) - 1.0) * x;
    }
    const double curve = 0.01 + 0.04 * unit(seed, row, kCurve);
    a.setOutput(r, unit(seed, row, kOffset) + sum + curve * sum * sum);
    if (!a.wantsDerivatives()) continue;
    for (int64_t v = 0; v < values; ++v) {
      if (!a.isNumber(v)) continue;
      // Must match the coefficient used in the sum above. With curve 0.03 and sum 2 the factor on
      // it is 1 + 2 * 0.03 * 2 = 1.12.
      const double coefficient = 2.0 * unit(seed, row, static_cast<uint64_t>(v)) - 1.0;
      a.setDerivative(r, v, coefficient * (1.0 + 2.0 * curve * sum));
    }
  }
}

}  // namespace qz_routines
