/*
 * Constructs the parameter structure in its container and registers its properties only on
 * request.
 */
#include "models/reactions/powerlawrxnparam.h"

QZ_POWERLAWRXNPARAM::QZ_POWERLAWRXNPARAM(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_POWERLAWRXNPARAM::RegisterProperties() { RegisterBaseProperties(); }
