// The sets the Ziegler-Natta structure collects from its name arrays, by the polymer structures'
// shared routines.
#include "models/polymer/name_sets.h"
#include "models/polymer/ziegler_natta/znglobal.h"

// The count and the name array of a row must belong to the same role, since the count bounds the
// positions read from the array. The last row is keyed instead: RXNARRAY is indexed by the members
// of ALLZNREACTIONS, so it takes a set where the others take a count.
POLYMER_COUNTED_NAMES(QZ_ZNGLOBAL, CollectCatalysts, NCAT, CATALYST)
POLYMER_COUNTED_NAMES(QZ_ZNGLOBAL, CollectCocatalysts, NCOCAT, COCATALYST)
POLYMER_COUNTED_NAMES(QZ_ZNGLOBAL, CollectMonomers, NMON, MONOMER)
POLYMER_COUNTED_NAMES(QZ_ZNGLOBAL, CollectHydrogens, NH2, HYDROGEN)
POLYMER_COUNTED_NAMES(QZ_ZNGLOBAL, CollectPoisons, NPOI, POISON)
POLYMER_COUNTED_NAMES(QZ_ZNGLOBAL, CollectPrecatalysts, NPRECAT, PRECATALYST)
POLYMER_COUNTED_NAMES(QZ_ZNGLOBAL, CollectSolvents, NSOL, SOLVENT)
POLYMER_COUNTED_NAMES(QZ_ZNGLOBAL, CollectAgents, NAG, AGENT)
POLYMER_COUNTED_NAMES(QZ_ZNGLOBAL, CollectDonors, NDONOR, DONOR)
POLYMER_COUNTED_NAMES(QZ_ZNGLOBAL, CollectByproducts, NBYP, BYPRODUCT)
POLYMER_KEYED_NAMES(QZ_ZNGLOBAL, CollectReactionCodes, ALLZNREACTIONS, RXNARRAY)
