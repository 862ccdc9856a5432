// Every routine of the stand-in library "pbx" called through procedure classes made from its table.
#include "tests/procedures/routines_sweep.h"

namespace routinesweep {
namespace {

#define QZ_ROUTINE(NAME, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, ARGUMENTS, MODEL) \
  SWEEP_CLASSES("pbx", NAME, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, ARGUMENTS)
#include "routines/pbx/pbx_routines.def"
#undef QZ_ROUTINE

const SweepCase kCases[] = {
#define QZ_ROUTINE(NAME, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, ARGUMENTS, MODEL) \
  SWEEP_CASE("pbx", NAME, LEVEL, MODEL)
#include "routines/pbx/pbx_routines.def"
#undef QZ_ROUTINE
};

INSTANTIATE_TEST_SUITE_P(pbx, RoutineSweep, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.routine); });

}  // namespace
}  // namespace routinesweep
