// Ziegler-Natta kinetics: rates, site states, moments and polymer-attribute rates.
#pragma once
#include "types/library_type.h"

class QZ_ZIEGLERNATTA4 : public vorta3::LibraryType<QZ_ZIEGLERNATTA4, QZ_GENERICMODEL> {
 public:
  QZ_ZIEGLERNATTA4(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model ZIEGLERNATTA4\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
