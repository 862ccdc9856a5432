/*
 * Hands the container to its base; the flag decides whether properties are registered.
 */
#include "models/polymer/frglobal2.h"

QZ_FRGLOBAL2::QZ_FRGLOBAL2(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_FRGLOBAL2::RegisterProperties() { RegisterBaseProperties(); }
