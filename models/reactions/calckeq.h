// Equilibrium constants of reactions.
#pragma once
#include "types/library_type.h"

class QZ_CALCKEQ : public vorta3::LibraryType<QZ_CALCKEQ, QZ_GENERICMODEL> {
 public:
  QZ_CALCKEQ(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CALCKEQ\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
