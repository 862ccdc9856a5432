/*
 * Constructs the model and, on request, registers just the base's properties.
 */
#include "models/reactions/calcconc.h"

QZ_CALCCONC::QZ_CALCCONC(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CALCCONC::RegisterProperties() { RegisterBaseProperties(); }
