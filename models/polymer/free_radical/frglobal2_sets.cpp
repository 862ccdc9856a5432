// The sets the free-radical structure collects from its name arrays. Each routine keeps one result
// and refills it on every call; an empty name adds "" and the caller removes it.
#include <algorithm>

#include "models/polymer/free_radical/frglobal2.h"

namespace {

// The first name found sets the result, later ones join it.
void gather(QZ_SetValue& result, bool& first, const char* name) {
  const QZ_SetValue one(name ? name : "");
  if (first) {
    result = one;
    first = false;
  } else {
    result += one;
  }
}

// The names of array(1) to array(count), the count read now. A place the array does not hold (the
// count changed since SetDims) adds nothing; the loop stops at the host's set bound.
template <class Array>
QZ_SetValue* counted(QZ_SetValue& result, const QZ_INTEGERPARAMETER& count, Array& array) {
  result.Clear(0);
  bool first = true;
  const int n = std::min(count.Integer(), tekmo::kMaxSetElements);
  for (int k = 1; k <= n; ++k)
    if (const auto* element = array.FindElement(k)) gather(result, first, element->String());
  return &result;
}

// The names of array(k) for every k of the set as it stands.
template <class Array>
QZ_SetValue* keyed(QZ_SetValue& result, const QZ_STRINGSET& set, Array& array) {
  result.Clear(0);
  bool first = true;
  QZ_StringSetIter k(set.fv());
  while (k.Next())
    if (const auto* element = array.FindElement(k.v())) gather(result, first, element->String());
  return &result;
}

}  // namespace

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
