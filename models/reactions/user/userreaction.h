// Rates from user-supplied kinetics routines, for four kinds of host block: its properties
// (userreaction_properties.def), its statements (userreaction_assignments.def) and its equations,
// the kinetics call of its block kind then the heats of reaction (userreaction_equations.cpp).
#pragma once
#include <cstdint>

#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/variables/variable_types.h"

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_USERREACTION : public decl::DeclaredEquationsType<QZ_USERREACTION, QZ_GENERICMODEL> {
 public:
  QZ_USERREACTION(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model USERREACTION\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The arrays over REACTIONS, the component list and the four internal index sets as they
  // stand, in the order of their calls, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's own statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/user/userreaction_properties.def"
#include "types/members/declare_members.inc"

  // The type's statements, declared once.
  static const decl::AssignmentProgram& AssignmentStatements();
  static const decl::Program& EquationProgram();
};
