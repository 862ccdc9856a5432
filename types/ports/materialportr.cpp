#include "types/ports/materialportr.h"

QZ_MATERIALPORTR::QZ_MATERIALPORTR(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MATERIALPORTR::RegisterProperties() { RegisterBaseProperties(); }
