// LHHW kinetic parameters of a reaction.
#pragma once
#include "types/library_type.h"

class QZ_LHHWRXNPARAM : public vorta3::LibraryType<QZ_LHHWRXNPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_LHHWRXNPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure LHHWRXNPARAM\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
