// Generalised LHHW rate model of a reaction class.
#pragma once
#include "types/library_type.h"

class QZ_GLHHWCLSDIST : public vorta3::LibraryType<QZ_GLHHWCLSDIST, QZ_GENERICMODEL> {
 public:
  QZ_GLHHWCLSDIST(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model GLHHWCLSDIST\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
