// Power-law reaction rates.
#pragma once
#include "types/library_type.h"

class QZ_POWERLAWRXNRATE : public vorta3::LibraryType<QZ_POWERLAWRXNRATE, QZ_GENERICMODEL> {
 public:
  QZ_POWERLAWRXNRATE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model POWERLAWRXNRATE\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
