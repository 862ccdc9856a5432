// Physical properties of a liquid phase.
#pragma once
#include "types/library_type.h"

class QZ_PROPS_LIQUID : public vorta3::LibraryType<QZ_PROPS_LIQUID, QZ_GENERICMODEL> {
 public:
  QZ_PROPS_LIQUID(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model PROPS_LIQUID\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
