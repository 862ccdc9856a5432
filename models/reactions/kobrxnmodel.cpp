/*
 * Constructs the reaction model; when withProperties is set, the base's properties are registered.
 */
#include "models/reactions/kobrxnmodel.h"

QZ_KOBRXNMODEL::QZ_KOBRXNMODEL(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNMODEL::RegisterProperties() { RegisterBaseProperties(); }
