/*
 * Constructs the rate model in its container, registering the base properties only on request.
 */
#include "models/reactions/powerlawrxnrate.h"

QZ_POWERLAWRXNRATE::QZ_POWERLAWRXNRATE(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_POWERLAWRXNRATE::RegisterProperties() { RegisterBaseProperties(); }
