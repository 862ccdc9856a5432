// Heat input to a vessel in a fire, by the fire standards.
#pragma once
#include "types/library_type.h"

class QZ_FIRECALCS : public vorta3::LibraryType<QZ_FIRECALCS, QZ_GENERICMODEL> {
 public:
  QZ_FIRECALCS(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model FIRECALCS\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
