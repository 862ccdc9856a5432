/*
 * Constructs the parameter structure and registers just the base's properties, if withProperties
 * is set.
 */
#include "models/reactions/equilclsparam.h"

QZ_EQUILCLSPARAM::QZ_EQUILCLSPARAM(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_EQUILCLSPARAM::RegisterProperties() { RegisterBaseProperties(); }
