// Adsorption parameters of a reaction.
#pragma once
#include "types/library_type.h"

class QZ_ADSPARAM : public vorta3::LibraryType<QZ_ADSPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_ADSPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure ADSPARAM\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
