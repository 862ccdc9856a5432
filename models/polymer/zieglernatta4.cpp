/*
 * Constructs the model type and, when asked, registers the base's properties alone.
 */
#include "models/polymer/zieglernatta4.h"

QZ_ZIEGLERNATTA4::QZ_ZIEGLERNATTA4(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_ZIEGLERNATTA4::RegisterProperties() { RegisterBaseProperties(); }
