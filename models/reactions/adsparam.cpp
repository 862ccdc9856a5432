#include "models/reactions/adsparam.h"

QZ_ADSPARAM::QZ_ADSPARAM(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_ADSPARAM::RegisterProperties() { RegisterBaseProperties(); }
