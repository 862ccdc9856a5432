/*
 * Builds the model on its container; registration is optional and adds only the base's properties.
 */
#include "models/reactions/calcdhrxn.h"

QZ_CALCDHRXN::QZ_CALCDHRXN(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CALCDHRXN::RegisterProperties() { RegisterBaseProperties(); }
