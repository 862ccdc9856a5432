/*
 * Constructs the vapour submodel and, on request, registers just the base's properties.
 */
#include "models/properties/props_vapor.h"

QZ_PROPS_VAPOR::QZ_PROPS_VAPOR(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_VAPOR::RegisterProperties() { RegisterBaseProperties(); }
