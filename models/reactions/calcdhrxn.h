// Heats of reaction.
#pragma once
#include "types/library_type.h"

class QZ_CALCDHRXN : public vorta3::LibraryType<QZ_CALCDHRXN, QZ_GENERICMODEL> {
 public:
  QZ_CALCDHRXN(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CALCDHRXN\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
