// Two-phase vapour-liquid flash.
#pragma once
#include "types/library_type.h"

class QZ_PROPS_FLASH2 : public vorta3::LibraryType<QZ_PROPS_FLASH2, QZ_GENERICMODEL> {
 public:
  QZ_PROPS_FLASH2(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model PROPS_FLASH2\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
