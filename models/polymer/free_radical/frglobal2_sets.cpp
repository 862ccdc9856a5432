// The sets the free-radical structure collects from its name arrays (the routines are shared with
// the Ziegler-Natta structure).
#include "models/polymer/free_radical/frglobal2.h"
#include "models/polymer/name_sets.h"

POLYMER_COUNTED_NAMES(QZ_FRGLOBAL2, CollectInitiators, NINI, INITIATOR)
POLYMER_COUNTED_NAMES(QZ_FRGLOBAL2, CollectAgents, NAG, AGENT)
POLYMER_COUNTED_NAMES(QZ_FRGLOBAL2, CollectInhibitors, NINH, INHIBITOR)
POLYMER_COUNTED_NAMES(QZ_FRGLOBAL2, CollectCoinitiators, NCINI, COINITIATOR)
POLYMER_COUNTED_NAMES(QZ_FRGLOBAL2, CollectMonomers, NMON, MONOMER)
POLYMER_COUNTED_NAMES(QZ_FRGLOBAL2, CollectCatalysts, NCAT, CATALYST)
POLYMER_COUNTED_NAMES(QZ_FRGLOBAL2, CollectSolvents, NSOL, SOLVENT)
POLYMER_COUNTED_NAMES(QZ_FRGLOBAL2, CollectSpecialInitiationMonomers, N_SI, MONSI)
POLYMER_KEYED_NAMES(QZ_FRGLOBAL2, CollectReactionCodes, ALLREACTIONS, RXNARRAY)
POLYMER_KEYED_NAMES(QZ_FRGLOBAL2, CollectGelKinds, ALLGELSET, GELARRAY)
