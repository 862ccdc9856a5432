/*
 * Constructs the per-class rate model holder and, on request, registers its base's properties.
 */
#include "models/reactions/kobclsdistunion.h"

QZ_KOBCLSDISTUNION::QZ_KOBCLSDISTUNION(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBCLSDISTUNION::RegisterProperties() { RegisterBaseProperties(); }
