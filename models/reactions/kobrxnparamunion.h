// One reaction's kinetic parameters, of the kind its configuration chooses.
#pragma once
#include "types/library_type.h"
#include "models/reactions/rxnclsdefstruct.h"

class QZ_KOBRXNPARAMUNION : public vorta3::LibraryType<QZ_KOBRXNPARAMUNION, QZ_RXNCLSDEFSTRUCT> {
 public:
  QZ_KOBRXNPARAMUNION(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure KOBRXNPARAMUNION\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
