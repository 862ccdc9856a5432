#include "types/ports/materialportrprev.h"

QZ_MATERIALPORTRPREV::QZ_MATERIALPORTRPREV(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MATERIALPORTRPREV::RegisterProperties() { RegisterBaseProperties(); }
