// Variables of a custom reaction.
#pragma once
#include "types/library_type.h"

class QZ_CUSTOMVARSTRUCT : public vorta3::LibraryType<QZ_CUSTOMVARSTRUCT, QZ_GENERICSTRUCTURE> {
 public:
  QZ_CUSTOMVARSTRUCT(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure CUSTOMVARSTRUCT\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
