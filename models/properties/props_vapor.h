// Physical properties of a vapour phase.
#pragma once
#include "types/library_type.h"

class QZ_PROPS_VAPOR : public vorta3::LibraryType<QZ_PROPS_VAPOR, QZ_GENERICMODEL> {
 public:
  QZ_PROPS_VAPOR(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model PROPS_VAPOR\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
