// Concentrations on a chosen basis, from mole fractions.
#pragma once
#include "types/library_type.h"

class QZ_MF2CONC : public vorta3::LibraryType<QZ_MF2CONC, QZ_GENERICMODEL> {
 public:
  QZ_MF2CONC(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model MF2CONC\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
