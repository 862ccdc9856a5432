// Routines of "Runvex" that compute their outputs from their own formulas (the others keep the
// placeholder model). Each lives in its own file; the library's table names them.
#pragma once
#include <string_view>

#include "routines/kernel/dual.h"
#include "routines/kernel/routine_arguments.h"

namespace qz_routines {

void copy(RoutineArguments& a);          // VX55IF_spcopy1
void divide(RoutineArguments& a);        // VX55IF_spdivi
void limit(RoutineArguments& a);         // VX55IF_splim
void minRamp(RoutineArguments& a);       // VX55IF_spminrmp
void lmtd(RoutineArguments& a);          // VX55IF_splmtd
void vesselVolume(RoutineArguments& a);  // VX55IF_spvtvol
void levelVolume(RoutineArguments& a);   // VX55IF_splevv
void wettedArea(RoutineArguments& a);    // VX55IF_spwav
void phaseFactor(RoutineArguments& a);   // VX55IF_spphasef
void power(RoutineArguments& a);         // TEKMO13_spPow

// Texts from the model compare without regard to ASCII case.
inline bool sameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t k = 0; k < a.size(); ++k) {
    const char x = a[k] >= 'A' && a[k] <= 'Z' ? static_cast<char>(a[k] - 'A' + 'a') : a[k];
    const char y = b[k] >= 'A' && b[k] <= 'Z' ? static_cast<char>(b[k] - 'A' + 'a') : b[k];
    if (x != y) return false;
  }
  return true;
}

}  // namespace qz_routines
