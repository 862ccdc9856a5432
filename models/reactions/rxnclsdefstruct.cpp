/*
 * Constructs the structure over its container, then registers the base's properties if
 * withProperties is set.
 */
#include "models/reactions/rxnclsdefstruct.h"

QZ_RXNCLSDEFSTRUCT::QZ_RXNCLSDEFSTRUCT(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_RXNCLSDEFSTRUCT::RegisterProperties() { RegisterBaseProperties(); }
