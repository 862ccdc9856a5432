// The names the heat-of-reaction submodel's statements and equations share: the configuration and a
// reaction's parameters in it.
#pragma once
#include "declarations/equations/equations.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/utilities/calcdhrxn.h"

namespace heats {

using D = QZ_CALCDHRXN;
using U = QZ_KOBRXNPARAMUNION;

// The configuration IRXNCFG names, looked up at every use.
inline decl::Ref<QZ_KOBRXNCFG> configuration() { return decl::member(&D::IRXNCFG).structure(); }
// RXNPARAM(r) of the configuration.
inline decl::Ref<U> entry(decl::TextIndex r) { return configuration().at(&QZ_KOBRXNCFG::RXNPARAM, r); }

}  // namespace heats
