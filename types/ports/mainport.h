// A material stream's molar flow, composition, temperature, pressure and molar enthalpy.
#pragma once
#include "types/equationless.h"
#include "types/ports/port_members.h"

class QZ_MAINPORT : public decl::EquationlessType<QZ_MAINPORT, QZ_GENERICPORT> {
 public:
  QZ_MAINPORT(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port MAINPORT\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();

  void SetDims() override;
  qz_long ExecuteAssignments(int a, int b) override;

#define MAINPORT_PROPERTY VORTA3_PORT_MEMBER
#include "types/ports/port_properties.def"
};
