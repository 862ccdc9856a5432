// Gel-effect correlations around the free-radical mechanism.
#pragma once
#include "types/library_type.h"

class QZ_FREERADICAL2 : public vorta3::LibraryType<QZ_FREERADICAL2, QZ_GENERICMODEL> {
 public:
  QZ_FREERADICAL2(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model FREERADICAL2\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
