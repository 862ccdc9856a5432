/*
 * Constructs the base configuration structure; registration is left entirely to its base.
 */
#include "models/reactions/kobrxnbasecfg.h"

QZ_KOBRXNBASECFG::QZ_KOBRXNBASECFG(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_KOBRXNBASECFG::RegisterProperties() { RegisterBaseProperties(); }
