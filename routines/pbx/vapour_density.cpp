// VX55IF_gpidvmx: the molar density of an ideal-gas vapour, P / (R T), in kmol/m3 from T in C and P
// in bar; the composition does not enter. A temperature at or below absolute zero is outside the
// domain.
#include "routines/pbx/pbx_models.h"

namespace qz_routines {

namespace {
constexpr double kGasConstant = 8314.462618;  // J/(kmol K)
constexpr double kPascalPerBar = 1e5;
constexpr double kZeroCelsius = 273.15;  // K
}  // namespace

void vapourDensity(RoutineArguments& a) {
  evaluateWithDerivatives(a, [](const RoutineArguments&, const std::vector<Dual>& x, std::vector<Dual>& out) {
    const Dual absolute = x[0] + Dual(kZeroCelsius);
    if (absolute.v <= 0.0) return false;
    out[0] = Dual(kPascalPerBar / kGasConstant) * x[1] / absolute;
    return true;
  });
}

}  // namespace qz_routines
