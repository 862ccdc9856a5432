// Parameters of a custom reaction: its custom variables, rate expression and the flags that ask
// for the quantities its variables refer to.
#pragma once
#include "models/reactions/custom/customvarstruct.h"
#include "types/arrays/arrays.h"
#include "types/equationless.h"
#include "types/members/members.h"
#include "types/options/option_types.h"

namespace decl {
class AssignmentProgram;
}

class QZ_CUSTOMRXNPARAM : public decl::EquationlessType<QZ_CUSTOMRXNPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_CUSTOMRXNPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure CUSTOMRXNPARAM\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // CUSTOMVARS over VARNAMELIST as it stands, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then every request flag false and raised again by the kind
  // and the phase of each custom variable; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/custom/customrxnparam_properties.def"
#include "types/members/declare_members.inc"
};
