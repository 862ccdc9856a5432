/*
 * Constructs the structure type and, when asked, registers the base's properties alone.
 */
#include "models/properties/chemistry.h"

QZ_CHEMISTRY::QZ_CHEMISTRY(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CHEMISTRY::RegisterProperties() { RegisterBaseProperties(); }
