// A material port that adds the stream's molar volume.
#pragma once
#include "frame/library_type.h"
#include "types/ports/mainport.h"

class QZ_MOLEFRACTIONPORT : public vorta3::LibraryType<QZ_MOLEFRACTIONPORT, QZ_MAINPORT> {
 public:
  QZ_MOLEFRACTIONPORT(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port MOLEFRACTIONPORT\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();
};
