// The equilibrium constant of one reaction and its logarithm.
#pragma once
#include <cstdint>

#include "models/reactions/configuration/kobrxncfg.h"
#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_KOBCLSDISTUNION;
class QZ_KOBRXNCFGMODEL;

class QZ_CALCKEQ : public decl::DeclaredEquationsType<QZ_CALCKEQ, QZ_GENERICMODEL> {
 public:
  QZ_CALCKEQ(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CALCKEQ\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // G_0, ZEQ and STOIC_COEF over the component list as it stands, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's own; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  // The equilibrium-constant equations after the base's, in groups 49 and 50 of the shared frames.
  static const decl::Program& EquationProgram();

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/utilities/calckeq_properties.def"
#include "types/members/declare_members.inc"
};
