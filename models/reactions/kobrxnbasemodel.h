// Base of the reaction model.
#pragma once
#include "types/library_type.h"

class QZ_KOBRXNBASEMODEL : public vorta3::LibraryType<QZ_KOBRXNBASEMODEL, QZ_GENERICMODEL> {
 public:
  QZ_KOBRXNBASEMODEL(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model KOBRXNBASEMODEL\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
