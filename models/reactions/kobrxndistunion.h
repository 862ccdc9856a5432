// One reaction's rate model, of the kind its configuration chooses.
#pragma once
#include "types/library_type.h"

class QZ_KOBRXNDISTUNION : public vorta3::LibraryType<QZ_KOBRXNDISTUNION, QZ_GENERICMODEL> {
 public:
  QZ_KOBRXNDISTUNION(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model KOBRXNDISTUNION\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
