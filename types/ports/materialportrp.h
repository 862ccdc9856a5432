// A material port that adds the polymer attributes.
#pragma once
#include "frame/library_type.h"
#include "types/ports/materialportr.h"

class QZ_MATERIALPORTRP : public vorta3::LibraryType<QZ_MATERIALPORTRP, QZ_MATERIALPORTR> {
 public:
  QZ_MATERIALPORTRP(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port MATERIALPORTRP\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
