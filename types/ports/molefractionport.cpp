#include "types/ports/molefractionport.h"

QZ_MOLEFRACTIONPORT::QZ_MOLEFRACTIONPORT(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MOLEFRACTIONPORT::RegisterProperties() { RegisterBaseProperties(); }
