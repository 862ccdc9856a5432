/*
 * Builds the structure and, when asked, registers only the properties of its base.
 */
#include "models/reactions/customrxnparam.h"

QZ_CUSTOMRXNPARAM::QZ_CUSTOMRXNPARAM(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CUSTOMRXNPARAM::RegisterProperties() { RegisterBaseProperties(); }
