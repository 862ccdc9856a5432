#include "types/ports/materialportrp.h"

QZ_MATERIALPORTRP::QZ_MATERIALPORTRP(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MATERIALPORTRP::RegisterProperties() { RegisterBaseProperties(); }
