// Electrolyte chemistry, a global structure that models reach by reference.
#pragma once
#include "types/library_type.h"

class QZ_CHEMISTRY : public vorta3::LibraryType<QZ_CHEMISTRY, QZ_GENERICSTRUCTURE> {
 public:
  QZ_CHEMISTRY(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure CHEMISTRY\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
