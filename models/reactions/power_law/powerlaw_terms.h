// The names the power-law rate model's statements and equations share: those of every rate model
// (rate_model_terms.h) for this one, and its reaction's power-law coefficients.
#pragma once
#include "models/reactions/power_law/powerlawrxnparam.h"
#include "models/reactions/power_law/powerlawrxnrate.h"
#include "models/reactions/rate_model_terms.h"

namespace powerlaw {

using M = QZ_POWERLAWRXNRATE;
using U = QZ_KOBRXNPARAMUNION;
using rates::Entry;
using Terms = rates::RateModelTerms<M>;

inline Entry entry() { return Terms::entry(); }
// entry.POWERLAW(1)
inline decl::Ref<QZ_POWERLAWRXNPARAM> parameters() { return entry().at(&U::POWERLAW, 1); }
inline decl::Ref<QZ_KOBRXNCFGMODEL> configurationModel() { return Terms::configurationModel(); }
inline decl::Ref<QZ_MF2CONC> converter() { return Terms::converter(); }
template <class G>
auto global(G M::*reference) {
  return Terms::global(reference);
}
template <class A>
auto ofReaction(A M::*array) {
  return Terms::ofReaction(array);
}
inline decl::Number pressureScale(decl::TextIndex j, int skip) { return Terms::pressureScale(j, skip); }
inline decl::Number forwardProduct(decl::TextIndex j, int skip) { return Terms::forwardProduct(j, skip); }
inline decl::Number reverseProduct(decl::TextIndex j, int skip) { return Terms::reverseProduct(j, skip); }

}  // namespace powerlaw
