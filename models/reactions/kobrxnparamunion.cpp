/*
 * Constructs the per-reaction parameter holder and, on request, registers its base's properties.
 */
#include "models/reactions/kobrxnparamunion.h"

QZ_KOBRXNPARAMUNION::QZ_KOBRXNPARAMUNION(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNPARAMUNION::RegisterProperties() { RegisterBaseProperties(); }
