// Stoichiometric parameters of a reaction.
#pragma once
#include "types/library_type.h"

class QZ_CSTOICHPARAM : public vorta3::LibraryType<QZ_CSTOICHPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_CSTOICHPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure CSTOICHPARAM\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
