/*
 * Sets up the mechanism's type, registering base properties only when withProperties is true.
 */
#include "models/polymer/frmech2.h"

QZ_FRMECH2::QZ_FRMECH2(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_FRMECH2::RegisterProperties() { RegisterBaseProperties(); }
