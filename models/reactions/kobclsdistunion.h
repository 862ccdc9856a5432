// One reaction class's rate model, of the kind its configuration chooses.
#pragma once
#include "types/library_type.h"

class QZ_KOBCLSDISTUNION : public vorta3::LibraryType<QZ_KOBCLSDISTUNION, QZ_GENERICMODEL> {
 public:
  QZ_KOBCLSDISTUNION(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model KOBCLSDISTUNION\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
