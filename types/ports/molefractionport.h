// A material port that adds the stream's molar volume.
#pragma once
#include "types/equationless.h"
#include "types/ports/mainport.h"
#include "types/ports/port_members.h"

class QZ_MOLEFRACTIONPORT : public decl::EquationlessType<QZ_MOLEFRACTIONPORT, QZ_MAINPORT> {
 public:
  QZ_MOLEFRACTIONPORT(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port MOLEFRACTIONPORT\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();

  qz_long ExecuteAssignments(int a, int b) override;

#define MOLEFRACTIONPORT_PROPERTY VORTA3_PORT_MEMBER
#include "types/ports/port_properties.def"
};
