/*
 * Constructs the base reaction model and registers the base's properties only when asked to.
 */
#include "models/reactions/kobrxnbasemodel.h"

QZ_KOBRXNBASEMODEL::QZ_KOBRXNBASEMODEL(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNBASEMODEL::RegisterProperties() { RegisterBaseProperties(); }
