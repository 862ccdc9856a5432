// The names the custom rate model's statements and equations share: its reaction's parameters
// (entry), their custom parameters, the configuration model, the concentration converter, and the
// two products over the reaction's forward components.
#pragma once
#include "declarations/assignments/values.h"
#include "declarations/equations/equations.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/custom/customrxnparam.h"
#include "models/reactions/custom/customrxnrate.h"
#include "models/reactions/rate_forms.h"
#include "models/reactions/utilities/mf2conc.h"

namespace custom {

using M = QZ_CUSTOMRXNRATE;
using U = QZ_KOBRXNPARAMUNION;
using CP = QZ_CUSTOMRXNPARAM;
using rates::Entry;

// RXNPARAM(IRXN) of the configuration IRXNCFG names, looked up at every use.
inline Entry entry() {
  return decl::member(&M::IRXNCFG).structure().at(&QZ_KOBRXNCFG::RXNPARAM, decl::external(&M::IRXN));
}
// entry.CUSTOM(1): the request flags and the custom variables.
inline decl::Ref<CP> requests() { return entry().at(&U::CUSTOM, 1); }
// IRXNCFGMODEL(ICFG)
inline decl::Ref<QZ_KOBRXNCFGMODEL> configurationModel() {
  return decl::external(&M::IRXNCFGMODEL).at(decl::external(&M::ICFG));
}
// DRVFORCE(IRXNCONCTYPE)
inline decl::Ref<QZ_MF2CONC> converter() {
  return decl::external(&M::DRVFORCE).at(decl::external(&M::IRXNCONCTYPE));
}
template <class G>
auto global(G M::*reference) {
  return decl::member(reference).global();
}
// An element of a container's per-reaction array: array(IRXN).
template <class A>
auto ofReaction(A M::*array) {
  return decl::external(array).at(decl::external(&M::IRXN));
}

// The product over entry.ACTIVECOMPS of BAR_TO_N_M2 ^ entry.EXPONENT(j), leaving out position skip + 1.
inline decl::Number pressureScale(decl::TextIndex j, int skip) {
  return rates::product(
      decl::over(j, (entry()->*&U::ACTIVECOMPS).set()),
      pow(decl::numberOf(global(&M::BAR_TO_N_M2)), decl::numberOf(entry().at(&U::EXPONENT, j))), skip);
}
// The product over entry.ACTIVECOMPS of COMPDRVFORCETERM(j), with the same rule for skip.
inline decl::Number forwardProduct(decl::TextIndex j, int skip) {
  return rates::product(decl::over(j, (entry()->*&U::ACTIVECOMPS).set()),
                        decl::numberOf(decl::self<M>().at(&M::COMPDRVFORCETERM, j)), skip);
}

}  // namespace custom
