/*
 * Constructs the structure type, registering only the base's properties when asked.
 */
#include "models/polymer/znglobal.h"

QZ_ZNGLOBAL::QZ_ZNGLOBAL(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_ZNGLOBAL::RegisterProperties() { RegisterBaseProperties(); }
