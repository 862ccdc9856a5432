// A material stream's molar flow, composition, temperature, pressure and molar enthalpy.
#pragma once
#include "frame/library_type.h"

class QZ_MAINPORT : public vorta3::LibraryType<QZ_MAINPORT, QZ_GENERICPORT> {
 public:
  QZ_MAINPORT(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port MAINPORT\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
