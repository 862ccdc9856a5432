// A material port that adds the polymer attributes.
#pragma once
#include "types/equationless.h"
#include "types/ports/materialportr.h"
#include "types/ports/port_members.h"

class QZ_MATERIALPORTRP : public decl::EquationlessType<QZ_MATERIALPORTRP, QZ_MATERIALPORTR> {
 public:
  QZ_MATERIALPORTRP(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port MATERIALPORTRP\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();

  void SetDims() override;
  qz_long ExecuteAssignments(int a, int b) override;

#define MATERIALPORTRP_PROPERTY VORTA3_PORT_MEMBER
#include "types/ports/port_properties.def"
};
