// The part of a reaction configuration that does not depend on single reactions' kinetics: reactions,
// classes, concentration types, stoichiometry, activities and configuration-wide options.
#pragma once

#include "types/equationless.h"
#include "models/reactions/utilities/cstoichparam.h"
#include "models/reactions/custom/customvarstruct.h"
#include "models/reactions/configuration/kobrxnattrdef.h"
#include "types/arrays/arrays.h"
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

class QZ_KOBRXNBASECFG : public decl::EquationlessType<QZ_KOBRXNBASECFG, QZ_KOBRXNATTRDEF> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_KOBRXNBASECFG(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure KOBRXNBASECFG\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's own statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();

#define MEMBER_TABLE "models/reactions/configuration/kobrxnbasecfg_properties.def"
#include "types/members/declare_members.inc"
};
