// The state shared by the reactions of one configuration: phase conditions, per-reaction rate
// constants, driving forces and rates, component generation rates and heat-of-reaction corrections.
#pragma once

#include "models/reactions/configuration/kobrxnbasecfg.h"
#include "types/arrays/arrays.h"
#include "types/equationless.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

namespace decl {
class AssignmentProgram;
}  // namespace decl

class QZ_KOBRXNBASEMODEL : public decl::EquationlessType<QZ_KOBRXNBASEMODEL, QZ_GENERICMODEL> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_KOBRXNBASEMODEL(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model KOBRXNBASEMODEL\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();

#define MEMBER_TABLE "models/reactions/configuration/kobrxnbasemodel_properties.def"
#include "types/members/declare_members.inc"
};
