// Parameters of an equilibrium reaction: none of its own, so that the parameter union has an
// element for the "Equil" case.
#pragma once
#include "types/equationless.h"

class QZ_EQUILRXNPARAM : public decl::EquationlessType<QZ_EQUILRXNPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_EQUILRXNPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure EQUILRXNPARAM\tV12"; }
  // The base's registration; the type has no property of its own.
  void RegisterProperties() { RegisterBaseProperties(); }
  // The base's assignments with a - 1; nothing of its own is assigned.
  qz_long ExecuteAssignments(int a, int b) override { return BaseType::ExecuteAssignments(a - 1, b); }
};
