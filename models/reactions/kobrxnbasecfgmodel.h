// Base of the reaction-configuration model.
#pragma once
#include "types/library_type.h"

class QZ_KOBRXNBASECFGMODEL : public vorta3::LibraryType<QZ_KOBRXNBASECFGMODEL, QZ_GENERICMODEL> {
 public:
  QZ_KOBRXNBASECFGMODEL(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model KOBRXNBASECFGMODEL\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
