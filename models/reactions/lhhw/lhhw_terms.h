// The names the LHHW rate model's statements and equations share: its reaction's parameters (entry),
// their LHHW part and adsorption terms, the configuration model, the concentration converter, and
// the routines its starting values use. Its adsorption equations are those of the GLHHW class model
// (adsorption_forms.h) over its own members.
#pragma once
#include "declarations/assignments/values.h"
#include "declarations/equations/equations.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/lhhw/lhhwrxnparam.h"
#include "models/reactions/lhhw/lhhwrxnrate.h"
#include "models/reactions/rate_forms.h"
#include "models/reactions/rate_model_terms.h"
#include "models/reactions/utilities/adsparam.h"
#include "models/reactions/utilities/mf2conc.h"

namespace lhhw {

using M = QZ_LHHWRXNRATE;
using U = QZ_KOBRXNPARAMUNION;
using P = QZ_LHHWRXNPARAM;
using rates::Entry;
using Terms = rates::RateModelTerms<M>;

inline Entry entry() { return Terms::entry(); }
// entry.LHHW(1)
inline decl::Ref<P> parameters() { return entry().at(&U::LHHW, 1); }
// entry.LHHW(1).ADSPARAM(term)
inline decl::Ref<QZ_ADSPARAM> adsorption(decl::IntIndex term) { return parameters().at(&P::ADSPARAM, term); }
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

// ---- the starting values' routines ---------------------------------------------------------------
// Named as the model's routines are; the older names of the same routines: AdsTermPressureScale,
// AdsorptionScaleSum, AdsorptionSum, CollectAdsorptionComponents, DrivingForcePressureScale. Each
// product leaves out the element at position skip + 1; the statements pass -1 (every element).

// Over ads(term).ACTIVECOMPS: the product of BAR_TO_N_M2 ^ ads(term).EXPONENT(c).
decl::Number AdsTermPressureFactor(decl::IntIndex term, decl::TextIndex c, int skip);
// Over ads(term).ACTIVECOMPS: the product of ADSCOMPDRVFORCETERM(term, c).
decl::Number AdsTermProduct(decl::IntIndex term, decl::TextIndex c, int skip);
// Over entry.ACTIVECOMPS: the product of COMPDRVFORCETERM(c).
decl::Number DrivingForceProduct(decl::TextIndex c, int skip);
// Over entry.ACTIVECOMPS: the product of BAR_TO_N_M2 ^ entry.EXPONENT(c).
decl::Number DrivingForcePressureFactor(decl::TextIndex c, int skip);
// Over entry.ACTIVECOMPSREV: the product of COMPDRVFORCETERMREV(c).
decl::Number ReverseDrivingForceProduct(decl::TextIndex c, int skip);
// Over ADSTERMSET: the sum of KADTERMSCALE(i) * AdsTermPressureFactor(i).
decl::Number AdsScaleSum(decl::IntIndex term, decl::TextIndex c);
// Over ADSTERMSET: the sum of KADS(i) * AdsTermProduct(i).
decl::Number AdsExpressionSum(decl::IntIndex term, decl::TextIndex c);
// The union of ads(i).ACTIVECOMPS over ADSTERMSET (QZ_LHHWRXNRATE::CollectAdsorbingComponents).
decl::SetSource CollectAdsorbingComponents();

}  // namespace lhhw
