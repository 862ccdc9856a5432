#include "models/reactions/customrxnrate.h"

QZ_CUSTOMRXNRATE::QZ_CUSTOMRXNRATE(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CUSTOMRXNRATE::RegisterProperties() { RegisterBaseProperties(); }
