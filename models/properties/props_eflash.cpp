#include "models/properties/props_eflash.h"

QZ_PROPS_EFLASH::QZ_PROPS_EFLASH(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_PROPS_EFLASH::RegisterProperties() { RegisterBaseProperties(); }
