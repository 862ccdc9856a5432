/*
 * Constructs the per-class parameter holder and, on request, registers its base's properties.
 */
#include "models/reactions/kobclsparamunion.h"

QZ_KOBCLSPARAMUNION::QZ_KOBCLSPARAMUNION(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBCLSPARAMUNION::RegisterProperties() { RegisterBaseProperties(); }
