// The names the GLHHW rate model's statements and equations share: those of every rate model
// (rate_model_terms.h) for this one, its reaction's GLHHW coefficients and the adsorption model of
// its class and sub-class.
#pragma once
#include "models/reactions/configuration/kobclsdistunion.h"
#include "models/reactions/glhhw/glhhwclsdist.h"
#include "models/reactions/glhhw/glhhwrxnparam.h"
#include "models/reactions/glhhw/glhhwrxnrate.h"
#include "models/reactions/rate_model_terms.h"

namespace glhhw {

using Rate = QZ_GLHHWRXNRATE;
using U = QZ_KOBRXNPARAMUNION;
using GP = QZ_GLHHWRXNPARAM;
using RateTerms = rates::RateModelTerms<Rate>;

// entry.GLHHW(1)
inline decl::Ref<GP> coefficients() { return RateTerms::entry().at(&U::GLHHW, 1); }
// CLSDIST(ICLS).GLHHW(ISUBCLS)
inline decl::Ref<QZ_GLHHWCLSDIST> adsorptionModel() {
  return decl::external(&Rate::CLSDIST)
      .at(decl::external(&Rate::ICLS))
      .at(&QZ_KOBCLSDISTUNION::GLHHW, decl::external(&Rate::ISUBCLS));
}

}  // namespace glhhw
