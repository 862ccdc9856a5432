// LHHW reaction rates.
#pragma once
#include "types/library_type.h"

class QZ_LHHWRXNRATE : public vorta3::LibraryType<QZ_LHHWRXNRATE, QZ_GENERICMODEL> {
 public:
  QZ_LHHWRXNRATE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model LHHWRXNRATE\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
