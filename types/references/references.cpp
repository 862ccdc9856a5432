// The reference classes of the library, instantiated once from their tables.
#include "models/polymer/frglobal2.h"
#include "models/polymer/znglobal.h"
#include "models/properties/chemistry.h"
#include "models/reactions/kobrxnbasecfg.h"
#include "models/reactions/kobrxncfg.h"
#include "types/arrays/array_elements.h"
#include "types/arrays/arrays.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"

#define EXTERNAL_REFERENCE(Target, Kind) template class QZ_External<Target>;
#include "types/references/external_references.def"

#define GLOBAL_REFERENCE(Target) template class QZ_Global<Target>;
#include "types/references/global_references.def"

#define GLOBAL_STRUCTURE_REFERENCE(Structure, Description) \
  template class QZ_GLOBALSTRUCTUREREFNAME<Structure>;
#include "types/references/global_structure_references.def"
