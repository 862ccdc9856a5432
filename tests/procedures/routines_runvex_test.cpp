// Every routine of the stand-in library "Runvex" called through procedure classes made from its table.
#define SWEEP_LIBRARY "Runvex"
#define SWEEP_TABLE "routines/Runvex/Runvex_routines.def"
#define SWEEP_PART 0
#define SWEEP_PARTS 1
#define SWEEP_FUNCTION runvexPart0
#include "tests/procedures/routines_sweep_part.inc"

namespace routinesweep {
namespace {

INSTANTIATE_TEST_SUITE_P(Runvex, RoutineSweep, ::testing::ValuesIn(casesOf({runvexPart0})),
                         [](const auto& info) { return std::string(info.param.routine); });

}  // namespace
}  // namespace routinesweep
