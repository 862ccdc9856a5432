// The sets the Ziegler-Natta structure collects from its name arrays, by the polymer structures'
// shared routines.
#include "models/polymer/name_sets.h"
#include "models/polymer/ziegler_natta/znglobal.h"

using polymer::counted;
using polymer::keyed;

#define ZNGLOBAL_COUNTED(routine, count, array) \
  QZ_SetValue* QZ_ZNGLOBAL::routine() {         \
    static QZ_SetValue result(vt::Set);         \
    return counted(result, count, array);       \
  }
ZNGLOBAL_COUNTED(CollectCatalysts, NCAT, CATALYST)
ZNGLOBAL_COUNTED(CollectCocatalysts, NCOCAT, COCATALYST)
ZNGLOBAL_COUNTED(CollectMonomers, NMON, MONOMER)
ZNGLOBAL_COUNTED(CollectHydrogens, NH2, HYDROGEN)
ZNGLOBAL_COUNTED(CollectPoisons, NPOI, POISON)
ZNGLOBAL_COUNTED(CollectPrecatalysts, NPRECAT, PRECATALYST)
ZNGLOBAL_COUNTED(CollectSolvents, NSOL, SOLVENT)
ZNGLOBAL_COUNTED(CollectAgents, NAG, AGENT)
ZNGLOBAL_COUNTED(CollectDonors, NDONOR, DONOR)
ZNGLOBAL_COUNTED(CollectByproducts, NBYP, BYPRODUCT)
#undef ZNGLOBAL_COUNTED

QZ_SetValue* QZ_ZNGLOBAL::CollectReactionCodes() {
  static QZ_SetValue result(vt::Set);
  return keyed(result, ALLZNREACTIONS, RXNARRAY);
}
