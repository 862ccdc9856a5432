// The names the power-law rate model's statements and equations share: its reaction's parameters
// (entry), their power-law coefficients, the configuration model, the reaction's concentration
// converter, and the three products over the reaction's components.
#pragma once
#include "declarations/assignments/values.h"
#include "declarations/equations/equations.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/power_law/powerlawrxnparam.h"
#include "models/reactions/power_law/powerlawrxnrate.h"
#include "models/reactions/rate_forms.h"
#include "models/reactions/rate_paths.h"
#include "models/reactions/utilities/mf2conc.h"

namespace powerlaw {

using M = QZ_POWERLAWRXNRATE;
using U = QZ_KOBRXNPARAMUNION;
using rates::Entry;

inline Entry entry() { return rates::entryOf<M>(); }
// entry.POWERLAW(1)
inline decl::Ref<QZ_POWERLAWRXNPARAM> parameters() { return entry().at(&U::POWERLAW, 1); }
inline decl::Ref<QZ_KOBRXNCFGMODEL> configurationModel() { return rates::configurationModelOf<M>(); }
inline decl::Ref<QZ_MF2CONC> converter() { return rates::converterOf<M>(); }
template <class G>
auto global(G M::*reference) {
  return rates::globalOf(reference);
}
template <class A>
auto ofReaction(A M::*array) {
  return rates::ofReactionOf(array);
}

// The products over the reaction's components (rate_paths.h).
inline decl::Number pressureScale(decl::TextIndex j, int skip) { return rates::pressureScaleOf<M>(j, skip); }
inline decl::Number forwardProduct(decl::TextIndex j, int skip) {
  return rates::forwardProductOf<M>(j, skip);
}
inline decl::Number reverseProduct(decl::TextIndex j, int skip) {
  return rates::reverseProductOf<M>(j, skip);
}

}  // namespace powerlaw
