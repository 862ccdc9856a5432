/*
 * Constructs the class parameter structure; registering it adds just the base's properties.
 */
#include "models/reactions/glhhwclsparam.h"

QZ_GLHHWCLSPARAM::QZ_GLHHWCLSPARAM(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_GLHHWCLSPARAM::RegisterProperties() { RegisterBaseProperties(); }
