/*
 * Constructs the per-reaction rate model holder and, on request, registers its base's properties.
 */
#include "models/reactions/kobrxndistunion.h"

QZ_KOBRXNDISTUNION::QZ_KOBRXNDISTUNION(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNDISTUNION::RegisterProperties() { RegisterBaseProperties(); }
