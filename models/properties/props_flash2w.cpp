/*
 * Constructs the free-water flash and, on request, registers just the base's properties.
 */
#include "models/properties/props_flash2w.h"

QZ_PROPS_FLASH2W::QZ_PROPS_FLASH2W(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_FLASH2W::RegisterProperties() { RegisterBaseProperties(); }
