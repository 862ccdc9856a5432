/*
 * Registers the base's properties when withProperties is set and adds none itself.
 */
#include "models/reactions/equilrxnrate.h"

QZ_EQUILRXNRATE::QZ_EQUILRXNRATE(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_EQUILRXNRATE::RegisterProperties() { RegisterBaseProperties(); }
