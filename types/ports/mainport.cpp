#include "types/ports/mainport.h"

QZ_MAINPORT::QZ_MAINPORT(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MAINPORT::RegisterProperties() { RegisterBaseProperties(); }
