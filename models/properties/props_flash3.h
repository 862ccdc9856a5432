// Three-phase flash: vapour and two liquid phases.
#pragma once
#include "types/library_type.h"

class QZ_PROPS_FLASH3 : public vorta3::LibraryType<QZ_PROPS_FLASH3, QZ_GENERICMODEL> {
 public:
  QZ_PROPS_FLASH3(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model PROPS_FLASH3\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
