// Parameters of an equilibrium reaction.
#pragma once
#include "types/library_type.h"

class QZ_EQUILRXNPARAM : public vorta3::LibraryType<QZ_EQUILRXNPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_EQUILRXNPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure EQUILRXNPARAM\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
