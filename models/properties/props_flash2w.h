// Vapour-liquid flash with free water.
#pragma once
#include "types/library_type.h"

class QZ_PROPS_FLASH2W : public vorta3::LibraryType<QZ_PROPS_FLASH2W, QZ_GENERICMODEL> {
 public:
  QZ_PROPS_FLASH2W(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model PROPS_FLASH2W\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
