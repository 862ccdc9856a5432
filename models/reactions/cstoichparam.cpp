/*
 * Constructs a stoichiometry entry, leaving its registration entirely to RegisterBaseProperties.
 */
#include "models/reactions/cstoichparam.h"

QZ_CSTOICHPARAM::QZ_CSTOICHPARAM(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_CSTOICHPARAM::RegisterProperties() { RegisterBaseProperties(); }
