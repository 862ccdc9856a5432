// A heat flow.
#pragma once
#include "frame/library_type.h"

class QZ_HEATPORT : public vorta3::LibraryType<QZ_HEATPORT, QZ_GENERICPORT> {
 public:
  QZ_HEATPORT(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port HEATPORT\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
