/*
 * Constructs the reaction rate model, whose registration passes straight to the base's.
 */
#include "models/reactions/glhhwrxnrate.h"

QZ_GLHHWRXNRATE::QZ_GLHHWRXNRATE(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_GLHHWRXNRATE::RegisterProperties() { RegisterBaseProperties(); }
