// The stand-in physical-property library "pbx". Every routine of its table is exported under its own name in
// the calling convention of its interface level, with the level query the host reads.
#include "routines/kernel/routine_table.h"
#include "routines/pbx/pbx_models.h"

#define QZ_ROUTINE QZ_ROUTINE_ENTRY
#include "routines/pbx/pbx_routines.def"
#undef QZ_ROUTINE

QZ_ROUTINE_LEVEL_QUERY_BEGIN
#define QZ_ROUTINE QZ_ROUTINE_LEVEL_CASE
#include "routines/pbx/pbx_routines.def"
#undef QZ_ROUTINE
QZ_ROUTINE_LEVEL_QUERY_END
