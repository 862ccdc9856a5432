// A material port that adds SLIP.
#pragma once
#include "types/library_type.h"
#include "types/ports/materialport.h"
#include "types/ports/port_equations.h"
#include "types/ports/port_members.h"

class QZ_MATERIALPORTR : public vorta3::LibraryType<QZ_MATERIALPORTR, QZ_MATERIALPORT> {
 public:
  QZ_MATERIALPORTR(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Port MATERIALPORTR\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();

  qz_long ExecuteAssignments(int a, int b) override;
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;

#define MATERIALPORTR_PROPERTY VORTA3_PORT_MEMBER
#include "types/ports/port_properties.def"

 private:
  vorta3::PortEquations m_equations;
};
