#include "models/reactions/equilrxnparam.h"

QZ_EQUILRXNPARAM::QZ_EQUILRXNPARAM(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_EQUILRXNPARAM::RegisterProperties() { RegisterBaseProperties(); }
