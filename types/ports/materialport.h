// A material port that adds temperature limits and the availability fraction AV.
#pragma once
#include "types/equationless.h"
#include "types/ports/molefractionport.h"
#include "types/ports/port_members.h"

class QZ_MATERIALPORT : public decl::EquationlessType<QZ_MATERIALPORT, QZ_MOLEFRACTIONPORT> {
 public:
  QZ_MATERIALPORT(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port MATERIALPORT\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();

  qz_long ExecuteAssignments(int a, int b) override;

#define MATERIALPORT_PROPERTY VORTA3_PORT_MEMBER
#include "types/ports/port_properties.def"
};
