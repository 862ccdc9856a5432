// Physical properties of two liquid phases in equilibrium.
#pragma once
#include "types/library_type.h"

class QZ_PROPS_LLE : public vorta3::LibraryType<QZ_PROPS_LLE, QZ_GENERICMODEL> {
 public:
  QZ_PROPS_LLE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model PROPS_LLE\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
