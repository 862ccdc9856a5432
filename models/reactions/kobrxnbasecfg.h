// Base reaction configuration, a global structure that models reach by reference.
#pragma once
#include "types/library_type.h"
#include "models/reactions/kobrxnattrdef.h"

class QZ_KOBRXNBASECFG : public vorta3::LibraryType<QZ_KOBRXNBASECFG, QZ_KOBRXNATTRDEF> {
 public:
  QZ_KOBRXNBASECFG(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure KOBRXNBASECFG\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
