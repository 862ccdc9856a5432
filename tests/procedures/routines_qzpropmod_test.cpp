// Every routine of the stand-in library "QZPropMod" called through procedure classes made from its table,
// part 1 of 2.
#define SWEEP_LIBRARY "QZPropMod"
#define SWEEP_TABLE "routines/QZPropMod/QZPropMod_routines.def"
#define SWEEP_PART 0
#define SWEEP_PARTS 2
#define SWEEP_FUNCTION qzpropmodPart0
#include "tests/procedures/routines_sweep_part.inc"

namespace routinesweep {
std::vector<SweepCase> qzpropmodPart1();
namespace {

INSTANTIATE_TEST_SUITE_P(QZPropMod, RoutineSweep,
                         ::testing::ValuesIn(casesOf({qzpropmodPart0, qzpropmodPart1})),
                         [](const auto& info) { return std::string(info.param.routine); });

}  // namespace
}  // namespace routinesweep
