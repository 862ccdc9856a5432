#include "models/reactions/glhhwrxnparam.h"

QZ_GLHHWRXNPARAM::QZ_GLHHWRXNPARAM(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_GLHHWRXNPARAM::RegisterProperties() { RegisterBaseProperties(); }
