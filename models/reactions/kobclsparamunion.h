// One reaction class's parameters, of the kind its configuration chooses.
#pragma once
#include "types/library_type.h"
#include "models/reactions/rxnclsdefstruct.h"

class QZ_KOBCLSPARAMUNION : public vorta3::LibraryType<QZ_KOBCLSPARAMUNION, QZ_RXNCLSDEFSTRUCT> {
 public:
  QZ_KOBCLSPARAMUNION(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure KOBCLSPARAMUNION\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
