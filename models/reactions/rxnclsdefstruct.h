// Definition of a reaction class, the common part of the parameter unions.
#pragma once
#include "types/library_type.h"
#include "models/reactions/kobrxnattrdef.h"

class QZ_RXNCLSDEFSTRUCT : public vorta3::LibraryType<QZ_RXNCLSDEFSTRUCT, QZ_KOBRXNATTRDEF> {
 public:
  QZ_RXNCLSDEFSTRUCT(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure RXNCLSDEFSTRUCT\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
