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

// The first set found sets the result; later ones join it.
inline void gather(QZ_SetValue& result, bool& first, const VXValue& value) {
  if (first) {
    result = value;
    first = false;
  } else {
    result += value;
  }
}

// The adsorbing components of the adsorption terms of params (an LHHW reaction's, a GLHHW
// sub-class's), in the order of terms, the parameters' own ADSTERMSET when null; none without params,
// and a missing term adds nothing.
template <class Params>
void gatherAdsorbing(QZ_SetValue& result, Params* params, const VXValue* terms = nullptr) {
  result.Clear(0);
  if (!params) return;
  bool first = true;
  QZ_IntegerSetIter term(terms ? *terms : params->ADSTERMSET.v());
  while (term.Next()) {
    auto* element = params->ADSPARAM.FindElement(term.v());
    if (element) gather(result, first, element->ACTIVECOMPS.v());
  }
}

}  // namespace vorta3
