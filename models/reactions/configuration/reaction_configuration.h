// The parameters of a rate model's reaction in the configuration that the model names through
// IRXNCFG, looked up afresh on every call and kept nowhere, so the model reads them as they stand.
#pragma once
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/configuration/kobrxnparamunion.h"
#include "types/references/global_structure.h"

namespace vorta3 {

// RXNPARAM(IRXN) of the configuration the reference names, or null when it has no such element (an
// unresolved or empty IRXN, or a reaction the configuration lacks); the host records the miss.
QZ_KOBRXNPARAMUNION* reactionParameters(QZ_GLOBALSTRUCTUREREFNAME<QZ_KOBRXNCFG>& configuration,
                                        QZ_External<QZ_STRINGPARAMETER>& reaction);

}  // namespace vorta3
