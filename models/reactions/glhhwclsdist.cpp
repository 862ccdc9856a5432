/*
 * Constructs the class rate model; its registration consists of the base's properties alone.
 */
#include "models/reactions/glhhwclsdist.h"

QZ_GLHHWCLSDIST::QZ_GLHHWCLSDIST(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_GLHHWCLSDIST::RegisterProperties() { RegisterBaseProperties(); }
