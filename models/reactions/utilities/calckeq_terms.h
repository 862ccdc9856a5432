// The names the equilibrium-constant submodel's statements and equations share: the configuration,
// its reaction's parameters and the tests that choose how the constant is computed.
#pragma once
#include "declarations/equations/equations.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/utilities/calckeq.h"

namespace keq {

using K = QZ_CALCKEQ;
using U = QZ_KOBRXNPARAMUNION;

// The configuration IRXNCFG names, looked up at every use.
inline decl::Ref<QZ_KOBRXNCFG> configuration() { return decl::member(&K::IRXNCFG).structure(); }
// RXNPARAM(IRXN) of the configuration.
inline decl::Ref<U> entry() { return configuration().at(&QZ_KOBRXNCFG::RXNPARAM, decl::external(&K::IRXN)); }
// RXNPARAM(IRXN) is there to read. A holder that has not named its configuration yet leaves the
// placeholder, which holds no reaction: nothing to state and no miss to record, as with no reactions.
inline decl::Condition reaction() {
  return !decl::namesNoStructure(decl::member(&K::IRXNCFG)) && decl::exists(entry());
}
// The correlation: asked for, or forced by simple properties.
inline decl::Condition correlated() {
  return decl::equals(entry()->*&U::KEQMETHOD, "Correlation") ||
         decl::equals(configuration()->*&QZ_KOBRXNBASECFG::PROPOPTION, "Simple");
}
inline decl::Condition rigorous() { return decl::equals(entry()->*&U::KEQMETHOD, "Rigorous"); }

}  // namespace keq
