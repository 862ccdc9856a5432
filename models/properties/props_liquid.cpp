#include "models/properties/props_liquid.h"

QZ_PROPS_LIQUID::QZ_PROPS_LIQUID(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_LIQUID::RegisterProperties() { RegisterBaseProperties(); }
