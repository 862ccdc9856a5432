// A material port that adds the state of a reverse flow; the connection port of material multiports.
#pragma once
#include "types/equationless.h"
#include "types/ports/materialportrp.h"
#include "types/ports/port_members.h"

class QZ_MATERIALPORTRPREV : public decl::EquationlessType<QZ_MATERIALPORTRPREV, QZ_MATERIALPORTRP> {
 public:
  QZ_MATERIALPORTRPREV(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port MATERIALPORTRPREV\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();

  void SetDims() override;
  qz_long ExecuteAssignments(int a, int b) override;

#define MATERIALPORTRPREV_PROPERTY VORTA3_PORT_MEMBER
#include "types/ports/port_properties.def"
};
