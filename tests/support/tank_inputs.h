// What the test library's tank reads and none of its equations states: its temperature, its
// pressure and the limits its vessel routine takes. A run of the tank alone gives them, as a user
// does.
#pragma once

namespace testsupport {

inline constexpr const char* kTankInputs[] = {"T", "P", "F_MAX", "P_MIN", "P_MAX", "DEL_PL", "DEL_PU"};

}  // namespace testsupport
