/*
 * Constructs a reaction configuration, whose registration step is the base's and no more.
 */
#include "models/reactions/kobrxncfg.h"

QZ_KOBRXNCFG::QZ_KOBRXNCFG(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNCFG::RegisterProperties() { RegisterBaseProperties(); }
