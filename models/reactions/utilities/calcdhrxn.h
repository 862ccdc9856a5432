// Heats of reaction of the reactions of one reaction configuration.
#pragma once
#include <cstdint>

#include "models/reactions/configuration/kobrxncfg.h"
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

class QZ_CALCDHRXN : public decl::DeclaredEquationsType<QZ_CALCDHRXN, QZ_GENERICMODEL> {
 public:
  QZ_CALCDHRXN(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CALCDHRXN\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over the reaction names of the configuration IRXNCFG names (looked up afresh)
  // and over the component list, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's own; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  // The heat-of-reaction equations after the base's, in groups 39 and 40 of the shared frames.
  static const decl::Program& EquationProgram();

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/utilities/calcdhrxn_properties.def"
#include "types/members/declare_members.inc"
};
