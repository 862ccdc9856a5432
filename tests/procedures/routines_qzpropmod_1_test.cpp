// Every routine of the stand-in library "QZPropMod" called through procedure classes made from its table,
// part 2 of 2.
#define SWEEP_LIBRARY "QZPropMod"
#define SWEEP_TABLE "routines/QZPropMod/QZPropMod_routines.def"
#define SWEEP_PART 1
#define SWEEP_PARTS 2
#define SWEEP_FUNCTION qzpropmodPart1
#include "tests/procedures/routines_sweep_part.inc"
