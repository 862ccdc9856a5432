// The eight coefficients of the forward and reverse driving-force constants of one GLHHW reaction.
#pragma once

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
}

class QZ_GLHHWRXNPARAM : public decl::EquationlessType<QZ_GLHHWRXNPARAM, QZ_GENERICSTRUCTURE> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_GLHHWRXNPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure GLHHWRXNPARAM\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The base's assignments with a - 1, then the coefficients' values, specifications and bounds.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();

#define MEMBER_TABLE "models/reactions/glhhw/glhhwrxnparam_properties.def"
#include "types/members/declare_members.inc"
};
