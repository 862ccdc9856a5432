// Equilibrium parameters of a reaction class: two switches and the rate factor K.
#pragma once
#include "types/equationless.h"
#include "types/members/members.h"
#include "types/options/option_types.h"

namespace decl {
class AssignmentProgram;
}  // namespace decl

class QZ_EQUILCLSPARAM : public decl::EquationlessType<QZ_EQUILCLSPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_EQUILCLSPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure EQUILCLSPARAM\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The base's assignments with a - 1, then the type's statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/equilibrium/equilclsparam_properties.def"
#include "types/members/declare_members.inc"
};
