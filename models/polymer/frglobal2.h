// Free-radical polymerisation: reaction types, codes and rate parameters (a global structure).
#pragma once
#include "types/library_type.h"

class QZ_FRGLOBAL2 : public vorta3::LibraryType<QZ_FRGLOBAL2, QZ_GENERICSTRUCTURE> {
 public:
  QZ_FRGLOBAL2(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure FRGLOBAL2\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
