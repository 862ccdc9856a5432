// A material port that adds SLIP.
#pragma once
#include "types/equationless.h"
#include "types/ports/materialport.h"
#include "types/ports/port_members.h"

class QZ_MATERIALPORTR : public decl::EquationlessType<QZ_MATERIALPORTR, QZ_MATERIALPORT> {
 public:
  QZ_MATERIALPORTR(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port MATERIALPORTR\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();

  qz_long ExecuteAssignments(int a, int b) override;

#define MATERIALPORTR_PROPERTY VORTA3_PORT_MEMBER
#include "types/ports/port_properties.def"
};
