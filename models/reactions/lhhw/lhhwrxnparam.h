// The LHHW parameters of one reaction: its adsorption terms and the eight coefficients of its
// driving-force constants.
#pragma once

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

class QZ_LHHWRXNPARAM : public decl::EquationlessType<QZ_LHHWRXNPARAM, QZ_GENERICSTRUCTURE> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_LHHWRXNPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure LHHWRXNPARAM\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the adsorption terms and the coefficients' values,
  // specifications and bounds, between the two fillings of QZ_KADSCOEF_SET2.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();

#define MEMBER_TABLE "models/reactions/lhhw/lhhwrxnparam_properties.def"
#include "types/members/declare_members.inc"
};
