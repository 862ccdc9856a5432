// The component data a property routine reads from the host's real array (host/component_data.h),
// shared by the libraries whose routines compute from it.
#pragma once
#include <cstdint>

#include "host/component_data.h"
#include "routines/kernel/dual.h"
#include "routines/kernel/routine_arguments.h"

namespace qz_routines {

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

// Raoult's K-value Psat(T) / P of component k, with its derivatives along T and P.
Dual raoultK(const Components& components, int64_t k, Dual t, Dual p);

}  // namespace qz_routines
