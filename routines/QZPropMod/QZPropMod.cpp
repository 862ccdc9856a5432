// The stand-in local property-model library "QZPropMod". Every routine of its table is exported under its own
// name in the calling convention of its interface level, with the level query the host reads.
#include "routines/QZPropMod/QZPropMod_models.h"
#include "routines/kernel/routine_table.h"

#define QZ_ROUTINE QZ_ROUTINE_ENTRY
#include "routines/QZPropMod/QZPropMod_routines.def"
#undef QZ_ROUTINE

QZ_ROUTINE_LEVEL_QUERY_BEGIN
#define QZ_ROUTINE QZ_ROUTINE_LEVEL_CASE
#include "routines/QZPropMod/QZPropMod_routines.def"
#undef QZ_ROUTINE
QZ_ROUTINE_LEVEL_QUERY_END
