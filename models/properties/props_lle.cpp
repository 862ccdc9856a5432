/*
 * Constructs the liquid-liquid submodel and, on request, registers just the base's properties.
 */
#include "models/properties/props_lle.h"

QZ_PROPS_LLE::QZ_PROPS_LLE(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_LLE::RegisterProperties() { RegisterBaseProperties(); }
