// Power-law kinetic parameters of a reaction.
#pragma once
#include "types/library_type.h"

class QZ_POWERLAWRXNPARAM : public vorta3::LibraryType<QZ_POWERLAWRXNPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_POWERLAWRXNPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure POWERLAWRXNPARAM\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
