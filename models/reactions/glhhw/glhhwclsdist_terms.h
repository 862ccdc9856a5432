// The names the GLHHW class model's statements and equations share: its class parameters (CLP) and
// the configuration model, looked up at every use.
#pragma once
#include "declarations/assignments/values.h"
#include "declarations/equations/equations.h"
#include "models/reactions/configuration/kobclsparamunion.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/configuration/kobrxncfgmodel.h"
#include "models/reactions/glhhw/glhhwclsdist.h"
#include "models/reactions/glhhw/glhhwclsparam.h"
#include "models/reactions/utilities/adsparam.h"

namespace glhhw {

using D = QZ_GLHHWCLSDIST;
using CP = QZ_GLHHWCLSPARAM;

// CLSPARAM(ICLS).GLHHW(ISUBCLS) of the configuration IRXNCFG names.
inline decl::Ref<CP> classParameters() {
  return decl::member(&D::IRXNCFG)
      .structure()
      .at(&QZ_KOBRXNCFG::CLSPARAM, decl::external(&D::ICLS))
      .at(&QZ_KOBCLSPARAMUNION::GLHHW, decl::member(&D::ISUBCLS));
}
// CLP.ADSPARAM(term): the components of one adsorption term and their exponents.
inline decl::Ref<QZ_ADSPARAM> term(decl::IntIndex i) { return classParameters().at(&CP::ADSPARAM, i); }
inline decl::SetSource termComponents(decl::IntIndex i) {
  return (term(i)->*&QZ_ADSPARAM::ACTIVECOMPS).set();
}
// IRXNCFGMODEL(ICFG)
inline decl::Ref<QZ_KOBRXNCFGMODEL> configurationModel() {
  return decl::external(&D::IRXNCFGMODEL).at(decl::external(&D::ICFG));
}
template <class G>
auto global(G D::*reference) {
  return decl::member(reference).global();
}

}  // namespace glhhw
