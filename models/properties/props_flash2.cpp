/*
 * Constructs the two-phase flash and, on request, registers just the base's properties.
 */
#include "models/properties/props_flash2.h"

QZ_PROPS_FLASH2::QZ_PROPS_FLASH2(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_FLASH2::RegisterProperties() { RegisterBaseProperties(); }
