// Parameters of a custom reaction.
#pragma once
#include "types/library_type.h"

class QZ_CUSTOMRXNPARAM : public vorta3::LibraryType<QZ_CUSTOMRXNPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_CUSTOMRXNPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure CUSTOMRXNPARAM\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
