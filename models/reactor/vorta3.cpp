#include "models/reactor/vorta3.h"

QZ_VORTA3::QZ_VORTA3(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

// SKELETON: no members registered yet.
void QZ_VORTA3::RegisterProperties() { RegisterBaseProperties(); }
