// The reaction configuration that a model of the reaction layer names through IRXNCFG, and the
// parameters of its reaction in it. Both are looked up afresh on every call and kept nowhere, so a
// model always reads the configuration as it stands.
#pragma once
#include "models/reactions/kobrxncfg.h"
#include "models/reactions/kobrxnparamunion.h"
#include "types/references/global_structure.h"

namespace vorta3 {

// The structure the reference leads to: the configuration it names, or the reference's empty
// placeholder when it names none. Null only when the host had no storage for the placeholder.
template <class S>
S* configurationOf(QZ_GLOBALSTRUCTUREREFNAME<S>& reference) {
  return dynamic_cast<S*>(reference.Dereference());
}

// RXNPARAM(IRXN) of the configuration the reference names, or null when it has no such element (an
// unresolved or empty IRXN, or a reaction the configuration lacks); the host records the miss.
QZ_KOBRXNPARAMUNION* reactionParameters(QZ_GLOBALSTRUCTUREREFNAME<QZ_KOBRXNCFG>& configuration,
                                        QZ_External<QZ_STRINGPARAMETER>& reaction);

}  // namespace vorta3
