// Heat input to a vessel in a fire, by the fire standards: its properties
// (models/fire/firecalcs_properties.def), its starting values (firecalcs_assignments.def) and its
// equations, the fire geometry (firecalcs_geometry.cpp) and the heat load (firecalcs_heat_load.cpp).
#pragma once
#include <cstdint>

#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/global.h"
#include "types/variables/variable_types.h"

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_FIRECALCS : public decl::DeclaredEquationsType<QZ_FIRECALCS, QZ_GENERICMODEL> {
 public:
  QZ_FIRECALCS(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model FIRECALCS\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Y over the component list as it stands, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's own statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/fire/firecalcs_properties.def"
#include "types/members/declare_members.inc"

  // The type's statements, declared once.
  static const decl::AssignmentProgram& AssignmentStatements();
  static const decl::Program& EquationProgram();
};
