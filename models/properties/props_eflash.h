// Flash of true (electrolyte) components.
#pragma once
#include "types/library_type.h"

class QZ_PROPS_EFLASH : public vorta3::LibraryType<QZ_PROPS_EFLASH, QZ_GENERICMODEL> {
 public:
  QZ_PROPS_EFLASH(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model PROPS_EFLASH\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
