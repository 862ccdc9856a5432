// Rates of custom reactions.
#pragma once
#include "types/library_type.h"

class QZ_CUSTOMRXNRATE : public vorta3::LibraryType<QZ_CUSTOMRXNRATE, QZ_GENERICMODEL> {
 public:
  QZ_CUSTOMRXNRATE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CUSTOMRXNRATE\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
