#include "types/ports/heatport.h"

QZ_HEATPORT::QZ_HEATPORT(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_HEATPORT::RegisterProperties() { RegisterBaseProperties(); }
