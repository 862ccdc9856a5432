/*
 * Builds a structure without members of its own, so registration ends with the base's properties.
 */
#include "models/reactions/configuration/kobrxnattrdef.h"

QZ_KOBRXNATTRDEF::QZ_KOBRXNATTRDEF(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNATTRDEF::RegisterProperties() { RegisterBaseProperties(); }
