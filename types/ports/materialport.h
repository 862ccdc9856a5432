// A material port that adds temperature limits and the availability fraction AV.
#pragma once
#include "frame/library_type.h"
#include "types/ports/molefractionport.h"

class QZ_MATERIALPORT : public vorta3::LibraryType<QZ_MATERIALPORT, QZ_MOLEFRACTIONPORT> {
 public:
  QZ_MATERIALPORT(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port MATERIALPORT\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
