// Every routine of the stand-in library "pbx" called through procedure classes made from its table,
// part 1 of 5.
#define SWEEP_LIBRARY "pbx"
#define SWEEP_TABLE "routines/pbx/pbx_routines.def"
#define SWEEP_PART 0
#define SWEEP_PARTS 5
#define SWEEP_FUNCTION pbxPart0
#include "tests/procedures/routines_sweep_part.inc"

namespace routinesweep {
std::vector<SweepCase> pbxPart1();
std::vector<SweepCase> pbxPart2();
std::vector<SweepCase> pbxPart3();
std::vector<SweepCase> pbxPart4();
namespace {

INSTANTIATE_TEST_SUITE_P(pbx, RoutineSweep,
                         ::testing::ValuesIn(casesOf({pbxPart0, pbxPart1, pbxPart2, pbxPart3, pbxPart4})),
                         [](const auto& info) { return std::string(info.param.routine); });

}  // namespace
}  // namespace routinesweep
