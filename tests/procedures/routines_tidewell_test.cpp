// Every routine of the stand-in library "Tidewell" called through procedure classes made from its table.
#include "tests/procedures/routines_sweep.h"

namespace routinesweep {
namespace {

#define QZ_ROUTINE(NAME, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, ARGUMENTS, MODEL) \
  SWEEP_CLASSES("Tidewell", NAME, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, ARGUMENTS)
#include "routines/Tidewell/Tidewell_routines.def"
#undef QZ_ROUTINE

const SweepCase kCases[] = {
#define QZ_ROUTINE(NAME, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, ARGUMENTS, MODEL) \
  SWEEP_CASE("Tidewell", NAME, LEVEL, MODEL)
#include "routines/Tidewell/Tidewell_routines.def"
#undef QZ_ROUTINE
};

INSTANTIATE_TEST_SUITE_P(Tidewell, RoutineSweep, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.routine); });

}  // namespace
}  // namespace routinesweep
