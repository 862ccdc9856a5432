/*
 * Constructs the structure, registering its properties only when the caller asks.
 */
#include "models/reactions/equilibrium/equilrxnparam.h"

QZ_EQUILRXNPARAM::QZ_EQUILRXNPARAM(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}
