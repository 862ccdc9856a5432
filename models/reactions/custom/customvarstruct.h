// One named variable of a user's custom rate expression.
#pragma once
#include "types/equationless.h"
#include "types/members/members.h"
#include "types/options/option_types.h"

namespace decl {
class AssignmentProgram;
}

class QZ_CUSTOMVARSTRUCT : public decl::EquationlessType<QZ_CUSTOMVARSTRUCT, QZ_GENERICSTRUCTURE> {
 public:
  QZ_CUSTOMVARSTRUCT(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure CUSTOMVARSTRUCT\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The base's assignments with a - 1, then VARCOMP's valid list, VARVALUE fixed and VARUNITS by
  // VARTYPE; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/custom/customvarstruct_properties.def"
#include "types/members/declare_members.inc"
};
