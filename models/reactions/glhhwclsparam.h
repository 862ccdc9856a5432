// Generalised LHHW parameters of a reaction class.
#pragma once
#include "types/library_type.h"
#include "models/reactions/kobrxnattrdef.h"

class QZ_GLHHWCLSPARAM : public vorta3::LibraryType<QZ_GLHHWCLSPARAM, QZ_KOBRXNATTRDEF> {
 public:
  QZ_GLHHWCLSPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure GLHHWCLSPARAM\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
