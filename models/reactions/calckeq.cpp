/*
 * Builds the model, and when withProperties is set registers the base's properties.
 */
#include "models/reactions/calckeq.h"

QZ_CALCKEQ::QZ_CALCKEQ(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CALCKEQ::RegisterProperties() { RegisterBaseProperties(); }
