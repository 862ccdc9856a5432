// Reaction model: the rates of a configuration's reactions.
#pragma once
#include "types/library_type.h"
#include "models/reactions/kobrxnbasemodel.h"

class QZ_KOBRXNMODEL : public vorta3::LibraryType<QZ_KOBRXNMODEL, QZ_KOBRXNBASEMODEL> {
 public:
  QZ_KOBRXNMODEL(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model KOBRXNMODEL\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
