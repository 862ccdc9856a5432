// A reaction configuration: its reactions and the kinetics kind of each.
#pragma once
#include "types/library_type.h"
#include "models/reactions/kobrxnbasecfg.h"

class QZ_KOBRXNCFG : public vorta3::LibraryType<QZ_KOBRXNCFG, QZ_KOBRXNBASECFG> {
 public:
  QZ_KOBRXNCFG(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure KOBRXNCFG\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
