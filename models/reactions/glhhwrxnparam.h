// Generalised LHHW kinetic parameters of a reaction.
#pragma once
#include "types/library_type.h"

class QZ_GLHHWRXNPARAM : public vorta3::LibraryType<QZ_GLHHWRXNPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_GLHHWRXNPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure GLHHWRXNPARAM\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
