/*
 * Builds the LHHW parameter structure, whose registration on request is the base's alone.
 */
#include "models/reactions/lhhwrxnparam.h"

QZ_LHHWRXNPARAM::QZ_LHHWRXNPARAM(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_LHHWRXNPARAM::RegisterProperties() { RegisterBaseProperties(); }
