#include "models/reactions/customvarstruct.h"

QZ_CUSTOMVARSTRUCT::QZ_CUSTOMVARSTRUCT(bool withProperties, QZ_Container* container)
    : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CUSTOMVARSTRUCT::RegisterProperties() { RegisterBaseProperties(); }
