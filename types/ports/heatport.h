// A heat flow.
#pragma once
#include "types/equationless.h"
#include "types/ports/port_members.h"

class QZ_HEATPORT : public decl::EquationlessType<QZ_HEATPORT, QZ_GENERICPORT> {
 public:
  QZ_HEATPORT(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port HEATPORT\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();

  qz_long ExecuteAssignments(int a, int b) override;

#define HEATPORT_PROPERTY VORTA3_PORT_MEMBER
#include "types/ports/port_properties.def"
};
