// Physical properties of a liquid phase with free water.
#pragma once
#include "types/library_type.h"

class QZ_PROPS_LWE : public vorta3::LibraryType<QZ_PROPS_LWE, QZ_GENERICMODEL> {
 public:
  QZ_PROPS_LWE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model PROPS_LWE\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
