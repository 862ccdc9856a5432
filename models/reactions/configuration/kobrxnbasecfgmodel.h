// The model half of a reaction configuration: component molar weights, catalyst bed data, the
// heat-of-reaction arrays and the property option, sized from the configuration IRXNCFG names.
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

class QZ_KOBRXNBASECFGMODEL : public decl::EquationlessType<QZ_KOBRXNBASECFGMODEL, QZ_GENERICMODEL> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_KOBRXNBASECFGMODEL(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model KOBRXNBASECFGMODEL\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();

#define MEMBER_TABLE "models/reactions/configuration/kobrxnbasecfgmodel_properties.def"
#include "types/members/declare_members.inc"
};
