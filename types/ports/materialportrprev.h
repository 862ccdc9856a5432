// A material port that adds the state of a reverse flow; the connection port of material multiports.
#pragma once
#include "frame/library_type.h"
#include "types/ports/materialportrp.h"

class QZ_MATERIALPORTRPREV : public vorta3::LibraryType<QZ_MATERIALPORTRPREV, QZ_MATERIALPORTRP> {
 public:
  QZ_MATERIALPORTRPREV(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port MATERIALPORTRPREV\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
