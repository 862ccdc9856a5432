// Generalised LHHW reaction rates.
#pragma once
#include "types/library_type.h"

class QZ_GLHHWRXNRATE : public vorta3::LibraryType<QZ_GLHHWRXNRATE, QZ_GENERICMODEL> {
 public:
  QZ_GLHHWRXNRATE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model GLHHWRXNRATE\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
