// One stoichiometry entry: the reactions a component takes part in and its coefficient in each.
#pragma once
#include "types/arrays/arrays.h"
#include "types/equationless.h"
#include "types/members/members.h"

namespace decl {
class AssignmentProgram;
}  // namespace decl

class QZ_CSTOICHPARAM : public decl::EquationlessType<QZ_CSTOICHPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_CSTOICHPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure CSTOICHPARAM\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // COEF over ACTIVERXN as it stands, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the entry's own; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/utilities/cstoichparam_properties.def"
#include "types/members/declare_members.inc"
};
