// The reaction model: one rate distribution per reaction, one class distribution per kinetic class
// and one concentration converter per concentration type of its configuration.
#pragma once
#include <cstdint>

#include "models/reactions/configuration/kobclsdistunion.h"
#include "models/reactions/configuration/kobrxnbasemodel.h"
#include "models/reactions/configuration/kobrxndistunion.h"
#include "models/reactions/utilities/calcconc.h"
#include "models/reactions/utilities/mf2conc.h"
#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

class QZ_KOBRXNCFGMODEL;

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_KOBRXNMODEL : public decl::DeclaredEquationsType<QZ_KOBRXNMODEL, QZ_KOBRXNBASEMODEL> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_KOBRXNMODEL(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model KOBRXNMODEL\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  // The type's equations after the base's, in the shared frames.
  static const decl::Program& EquationProgram();

#define MEMBER_TABLE "models/reactions/configuration/kobrxnmodel_properties.def"
#include "types/members/declare_members.inc"
};
