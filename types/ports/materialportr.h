// A material port that adds SLIP.
#pragma once
#include "frame/library_type.h"
#include "types/ports/materialport.h"

class QZ_MATERIALPORTR : public vorta3::LibraryType<QZ_MATERIALPORTR, QZ_MATERIALPORT> {
 public:
  QZ_MATERIALPORTR(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port MATERIALPORTR\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
