// Concentrations on a chosen basis.
#pragma once
#include "types/library_type.h"

class QZ_CALCCONC : public vorta3::LibraryType<QZ_CALCCONC, QZ_GENERICMODEL> {
 public:
  QZ_CALCCONC(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CALCCONC\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
