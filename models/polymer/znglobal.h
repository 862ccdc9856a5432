// Ziegler-Natta polymerisation: component roles, catalyst sites, reaction types and rate parameters (a global
// structure).
#pragma once
#include "types/library_type.h"

class QZ_ZNGLOBAL : public vorta3::LibraryType<QZ_ZNGLOBAL, QZ_GENERICSTRUCTURE> {
 public:
  QZ_ZNGLOBAL(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure ZNGLOBAL\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
