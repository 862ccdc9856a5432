// Reaction attributes that the reaction-configuration structures share.
#pragma once
#include "types/library_type.h"

class QZ_KOBRXNATTRDEF : public vorta3::LibraryType<QZ_KOBRXNATTRDEF, QZ_GENERICSTRUCTURE> {
 public:
  QZ_KOBRXNATTRDEF(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure KOBRXNATTRDEF\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
