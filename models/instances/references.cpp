// The references whose targets are models, structures or arrays of them, instantiated once from
// their tables, above the models they name.
#include "models/instances/array_elements.h"
#include "models/polymer/free_radical/frglobal2.h"
#include "models/polymer/ziegler_natta/znglobal.h"
#include "models/properties/electrolyte/chemistry.h"
#include "models/reactions/configuration/kobrxnbasecfg.h"
#include "types/arrays/arrays.h"
#include "types/references/external.h"
#include "types/references/global_structure.h"

#define EXTERNAL_REFERENCE(Target, Kind) template class QZ_External<Target>;
#include "types/references/external_references.def"

#define GLOBAL_STRUCTURE_REFERENCE(Structure, Description) \
  template class QZ_GLOBALSTRUCTUREREFNAME<Structure>;
#include "types/references/global_structure_references.def"
