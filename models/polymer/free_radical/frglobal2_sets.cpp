// The sets the free-radical structure collects from its name arrays (the routines are shared with
// the Ziegler-Natta structure).
#include "models/polymer/free_radical/frglobal2.h"
#include "models/polymer/name_sets.h"

using polymer::counted;
using polymer::keyed;

#define FRGLOBAL2_COUNTED(routine, count, array) \
  QZ_SetValue* QZ_FRGLOBAL2::routine() {         \
    static QZ_SetValue result(vt::Set);          \
    return counted(result, count, array);        \
  }
FRGLOBAL2_COUNTED(CollectInitiators, NINI, INITIATOR)
FRGLOBAL2_COUNTED(CollectAgents, NAG, AGENT)
FRGLOBAL2_COUNTED(CollectInhibitors, NINH, INHIBITOR)
FRGLOBAL2_COUNTED(CollectCoinitiators, NCINI, COINITIATOR)
FRGLOBAL2_COUNTED(CollectMonomers, NMON, MONOMER)
FRGLOBAL2_COUNTED(CollectCatalysts, NCAT, CATALYST)
FRGLOBAL2_COUNTED(CollectSolvents, NSOL, SOLVENT)
FRGLOBAL2_COUNTED(CollectSpecialInitiationMonomers, N_SI, MONSI)
#undef FRGLOBAL2_COUNTED

QZ_SetValue* QZ_FRGLOBAL2::CollectReactionCodes() {
  static QZ_SetValue result(vt::Set);
  return keyed(result, ALLREACTIONS, RXNARRAY);
}

QZ_SetValue* QZ_FRGLOBAL2::CollectGelKinds() {
  static QZ_SetValue result(vt::Set);
  return keyed(result, ALLGELSET, GELARRAY);
}
