// Rates of equilibrium reactions.
#pragma once
#include "types/library_type.h"

class QZ_EQUILRXNRATE : public vorta3::LibraryType<QZ_EQUILRXNRATE, QZ_GENERICMODEL> {
 public:
  QZ_EQUILRXNRATE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model EQUILRXNRATE\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
