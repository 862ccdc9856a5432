// Routines of "pbx" that compute their outputs from ideal behaviour and the component data the host
// hands them (host/component_data.h); the others keep the placeholder model. Each lives in its own
// file; the library's table names them.
#pragma once
#include <cstdint>

#include "host/component_data.h"
#include "routines/kernel/dual.h"
#include "routines/kernel/routine_arguments.h"

namespace qz_routines {

void molarWeights(RoutineArguments& a);    // VX55IF_gpizw0
void vapourDensity(RoutineArguments& a);   // VX55IF_gpidvmx
void flashTV(RoutineArguments& a);         // VX55IF_gpi2tv
void molarWeight(RoutineArguments& a);     // VX55IF_gpi0wx
void vapourEnthalpy(RoutineArguments& a);  // VX55IF_gpidvhx
void liquidEnthalpy(RoutineArguments& a);  // VX55IF_gpidlhx

// Status a property routine leaves when the host gave it no data for one of its components.
inline constexpr int64_t kStatusNoComponentData = -4;

// The component data of a call: the host's real array, read for the n components the routine's
// arrays run over.
class Components {
 public:
  // False unless the host's array holds data of exactly n components, every one of them known.
  bool read(const RoutineArguments& a, int64_t n);
  double get(int64_t k, tekmo::ComponentWord word) const {
    return m_reals[1 + k * tekmo::kComponentWords + word];
  }
  // Vapour pressure in bar at T in C (Antoine).
  double vapourPressure(int64_t k, double t) const;

 private:
  const double* m_reals = nullptr;
};

}  // namespace qz_routines
