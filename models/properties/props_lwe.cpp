#include "models/properties/props_lwe.h"

QZ_PROPS_LWE::QZ_PROPS_LWE(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_LWE::RegisterProperties() { RegisterBaseProperties(); }
