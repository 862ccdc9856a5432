// Free-radical mechanism: rate constants and moment equations.
#pragma once
#include "types/library_type.h"

class QZ_FRMECH2 : public vorta3::LibraryType<QZ_FRMECH2, QZ_GENERICMODEL> {
 public:
  QZ_FRMECH2(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model FRMECH2\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
