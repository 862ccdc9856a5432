// Every routine of the stand-in library "pbx" called through procedure classes made from its table,
// part 4 of 5.
#define SWEEP_LIBRARY "pbx"
#define SWEEP_TABLE "routines/pbx/pbx_routines.def"
#define SWEEP_PART 3
#define SWEEP_PARTS 5
#define SWEEP_FUNCTION pbxPart3
#include "tests/procedures/routines_sweep_part.inc"
