#include "models/fire/firecalcs.h"

QZ_FIRECALCS::QZ_FIRECALCS(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_FIRECALCS::RegisterProperties() { RegisterBaseProperties(); }
