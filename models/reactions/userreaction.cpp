/*
 * Builds the model's base first, so registering its properties, when requested, finds it complete.
 */
#include "models/reactions/userreaction.h"

QZ_USERREACTION::QZ_USERREACTION(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_USERREACTION::RegisterProperties() { RegisterBaseProperties(); }
