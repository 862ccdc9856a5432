/*
 * Gives each library base its description string and answers whether a container derives from a
 * given description, by a folded comparison in which a null name matches nothing. The control port
 * also passes the question on to the generic port, so it answers to "Port" as well.
 */
#include "host/baselib.h"

#include "host/text.h"

namespace {
bool names(const char* name, const char* description) {
  return name && tekmo::equalFolded(name, description);
}
}  // namespace

const char* QZ_GENERICMODEL::QZ_DefaultDESCRIPTION() const { return "Model"; }
bool QZ_GENERICMODEL::ContainerDerivesFrom(const char* name) const { return names(name, "Model"); }

const char* QZ_GENERICSTRUCTURE::QZ_DefaultDESCRIPTION() const { return "Structure"; }
bool QZ_GENERICSTRUCTURE::ContainerDerivesFrom(const char* name) const { return names(name, "Structure"); }

const char* QZ_GENERICPORT::QZ_DefaultDESCRIPTION() const { return "Port"; }
bool QZ_GENERICPORT::ContainerDerivesFrom(const char* name) const { return names(name, "Port"); }

const char* QZ_CONTROLPORT::QZ_DefaultDESCRIPTION() const { return "Port CONTROLPORT"; }
bool QZ_CONTROLPORT::ContainerDerivesFrom(const char* name) const {
  return names(name, "Port CONTROLPORT") || QZ_GENERICPORT::ContainerDerivesFrom(name);
}

const char* QZ_MULTIPORT_BaseType::QZ_DefaultDESCRIPTION() const { return "Multiport"; }
// Compares with "Port" itself because its base is QZ_PortType, not QZ_GENERICPORT; the two places
// must keep the same string.
bool QZ_MULTIPORT_BaseType::ContainerDerivesFrom(const char* name) const {
  return names(name, "Multiport") || names(name, "Port");
}
