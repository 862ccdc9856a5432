#include "types/ports/materialport.h"

QZ_MATERIALPORT::QZ_MATERIALPORT(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MATERIALPORT::RegisterProperties() { RegisterBaseProperties(); }
