/*
 * Constructs the configuration's model; when withProperties is set, the base's properties are
 * registered.
 */
#include "models/reactions/kobrxncfgmodel.h"

QZ_KOBRXNCFGMODEL::QZ_KOBRXNCFGMODEL(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNCFGMODEL::RegisterProperties() { RegisterBaseProperties(); }
