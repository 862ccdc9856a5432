// Every routine of the stand-in library "Tidewell" called through procedure classes made from its table.
#define SWEEP_LIBRARY "Tidewell"
#define SWEEP_TABLE "routines/Tidewell/Tidewell_routines.def"
#define SWEEP_PART 0
#define SWEEP_PARTS 1
#define SWEEP_FUNCTION tidewellPart0
#include "tests/procedures/routines_sweep_part.inc"

namespace routinesweep {
namespace {

INSTANTIATE_TEST_SUITE_P(Tidewell, RoutineSweep, ::testing::ValuesIn(casesOf({tidewellPart0})),
                         [](const auto& info) { return std::string(info.param.routine); });

}  // namespace
}  // namespace routinesweep
