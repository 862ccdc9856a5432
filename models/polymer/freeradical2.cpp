/*
 * Passes its container to the library base and registers the base properties on request.
 */
#include "models/polymer/freeradical2.h"

QZ_FREERADICAL2::QZ_FREERADICAL2(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_FREERADICAL2::RegisterProperties() { RegisterBaseProperties(); }
