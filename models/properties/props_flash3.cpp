/*
 * Constructs the three-phase flash and, on request, registers just the base's properties.
 */
#include "models/properties/props_flash3.h"

QZ_PROPS_FLASH3::QZ_PROPS_FLASH3(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_FLASH3::RegisterProperties() { RegisterBaseProperties(); }
