/*
 * Builds the concentration model, registering just the base's properties when asked to.
 */
#include "models/reactions/mf2conc.h"

QZ_MF2CONC::QZ_MF2CONC(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MF2CONC::RegisterProperties() { RegisterBaseProperties(); }
