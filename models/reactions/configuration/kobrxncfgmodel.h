// The per-configuration model the reactor holds: the base configuration model with reaction
// activities, statuses, the power-function method and the heat-of-reaction submodel.
#pragma once
#include <cstdint>

#include "models/reactions/configuration/kobrxnbasecfgmodel.h"
#include "models/reactions/utilities/calcdhrxn.h"
#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_KOBRXNCFGMODEL : public decl::DeclaredEquationsType<QZ_KOBRXNCFGMODEL, QZ_KOBRXNBASECFGMODEL> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_KOBRXNCFGMODEL(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model KOBRXNCFGMODEL\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  // The type's equations after the base's, in the shared frames.
  static const decl::Program& EquationProgram();

#define MEMBER_TABLE "models/reactions/configuration/kobrxncfgmodel_properties.def"
#include "types/members/declare_members.inc"
};
