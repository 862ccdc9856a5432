/*
 * Finds a reaction's parameters by resolving the configuration first and the reaction's name
 * second.
 */
#include "models/reactions/configuration/reaction_configuration.h"

namespace vorta3 {

QZ_KOBRXNPARAMUNION* reactionParameters(QZ_GLOBALSTRUCTUREREFNAME<QZ_KOBRXNCFG>& configuration,
                                        QZ_External<QZ_STRINGPARAMETER>& reaction) {
  QZ_KOBRXNCFG* const cfg = configuration.Structure();
  // Returns before the reaction reference is read.
  if (!cfg) return nullptr;
  const char* const name = *reaction;
  return cfg->RXNPARAM.FindElement(name);
}

}  // namespace vorta3
