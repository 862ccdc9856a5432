// The parameters of one GLHHW kinetic class: its adsorption terms, phase, concentration basis and
// pressure unit.
#pragma once

#include "models/reactions/configuration/kobrxnattrdef.h"
#include "models/reactions/utilities/adsparam.h"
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

class QZ_GLHHWCLSPARAM : public decl::EquationlessType<QZ_GLHHWCLSPARAM, QZ_KOBRXNATTRDEF> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_GLHHWCLSPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure GLHHWCLSPARAM\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the term count, the coefficients, the adsorption power and
  // the pressure unit's factor and offset; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();

#define MEMBER_TABLE "models/reactions/glhhw/glhhwclsparam_properties.def"
#include "types/members/declare_members.inc"
};
