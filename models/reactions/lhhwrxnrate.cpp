/*
 * Builds the LHHW rate model; RegisterProperties adds nothing to the base's registration.
 */
#include "models/reactions/lhhwrxnrate.h"

QZ_LHHWRXNRATE::QZ_LHHWRXNRATE(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_LHHWRXNRATE::RegisterProperties() { RegisterBaseProperties(); }
