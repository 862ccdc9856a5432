// Reaction-configuration model: the kinetics submodels of a configuration.
#pragma once
#include "types/library_type.h"
#include "models/reactions/kobrxnbasecfgmodel.h"

class QZ_KOBRXNCFGMODEL : public vorta3::LibraryType<QZ_KOBRXNCFGMODEL, QZ_KOBRXNBASECFGMODEL> {
 public:
  QZ_KOBRXNCFGMODEL(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model KOBRXNCFGMODEL\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
