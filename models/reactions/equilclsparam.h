// Equilibrium parameters of a reaction class.
#pragma once
#include "types/library_type.h"

class QZ_EQUILCLSPARAM : public vorta3::LibraryType<QZ_EQUILCLSPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_EQUILCLSPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure EQUILCLSPARAM\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
