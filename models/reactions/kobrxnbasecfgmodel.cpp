/*
 * Constructs the base configuration model and registers the base's properties only when asked to.
 */
#include "models/reactions/kobrxnbasecfgmodel.h"

QZ_KOBRXNBASECFGMODEL::QZ_KOBRXNBASECFGMODEL(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNBASECFGMODEL::RegisterProperties() { RegisterBaseProperties(); }
