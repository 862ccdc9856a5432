/*
 * Builds the products and sums over adsorption terms for the LHHW rate model, and gathers its
 * adsorbing components. The two sums run over ADSTERMSET and call the per-term products, while the
 * driving-force functions forward to the shared rate-model terms.
 */
#include "models/reactions/lhhw/lhhw_terms.h"

#include "models/reactions/configuration/reaction_configuration.h"

namespace lhhw {

using namespace decl;

// Multiplies BAR_TO_N_M2 raised to each component's exponent: exponents 1 and 2 give its cube.
Number AdsTermPressureFactor(IntIndex term, TextIndex c, int skip) {
  return rates::product(
      over(c, (adsorption(term)->*&QZ_ADSPARAM::ACTIVECOMPS).set()),
      pow(numberOf(global(&M::BAR_TO_N_M2)), numberOf(adsorption(term).at(&QZ_ADSPARAM::EXPONENT, c))), skip);
}

Number AdsTermProduct(IntIndex term, TextIndex c, int skip) {
  return rates::product(over(c, (adsorption(term)->*&QZ_ADSPARAM::ACTIVECOMPS).set()),
                        numberOf(self<M>().at(&M::ADSCOMPDRVFORCETERM, term, c)), skip);
}

Number DrivingForceProduct(TextIndex c, int skip) { return Terms::forwardProduct(c, skip); }

Number DrivingForcePressureFactor(TextIndex c, int skip) { return Terms::pressureScale(c, skip); }

Number ReverseDrivingForceProduct(TextIndex c, int skip) { return Terms::reverseProduct(c, skip); }

Number AdsScaleSum(IntIndex term, TextIndex c) {
  return rates::total(over(term, member(&M::ADSTERMSET).set()),
                      numberOf(self<M>().at(&M::KADTERMSCALE, term)) * AdsTermPressureFactor(term, c, -1));
}

Number AdsExpressionSum(IntIndex term, TextIndex c) {
  return rates::total(over(term, member(&M::ADSTERMSET).set()),
                      numberOf(self<M>().at(&M::KADS, term)) * AdsTermProduct(term, c, -1));
}

// The lambda captures no model; it finds one through the context it is evaluated with.
SetSource CollectAdsorbingComponents() {
  return SetSource(
      [](const Context& c) -> VXValue { return self<M>().find(c)->CollectAdsorbingComponents(); });
}

}  // namespace lhhw

QZ_SetValue QZ_LHHWRXNRATE::CollectAdsorbingComponents() {
  QZ_SetValue result(vt::Set);
  QZ_KOBRXNPARAMUNION* const reaction = vorta3::reactionParameters(IRXNCFG, IRXN);
  // The result starts as an empty set. When the configuration yields no entry for IRXN, a null
  // pointer goes in place of the LHHW element, so the entry is not dereferenced.
  vorta3::gatherAdsorbing(result, reaction ? reaction->LHHW.FindElement(1) : nullptr, &ADSTERMSET.v());
  return result;
}
