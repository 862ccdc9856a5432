// Rates from user-supplied kinetics routines, for four kinds of host block.
#pragma once
#include "types/library_type.h"

class QZ_USERREACTION : public vorta3::LibraryType<QZ_USERREACTION, QZ_GENERICMODEL> {
 public:
  QZ_USERREACTION(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model USERREACTION\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
