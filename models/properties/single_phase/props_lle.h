// Physical properties of two liquid phases in equilibrium: its properties
// (models/properties/single_phase/props_lle_properties.def), the dimensions of its arrays, its assignments
// (props_lle_assignments.cpp) and its equations (props_lle_equations.cpp).
#pragma once
#include <cstdint>

#include "models/properties/submodel.h"
#include "types/declared_equations.h"

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_PROPS_LLE : public decl::DeclaredEquationsType<QZ_PROPS_LLE, QZ_GENERICMODEL> {
 public:
  // Builds every member in declaration order; registers them all when withProperties is set, into
  // container when there is one, else into the submodel itself. A failure on the way destroys what
  // was built and passes on.
  QZ_PROPS_LLE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model PROPS_LLE\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // KEYCOMPSA over its internal index set (the set object itself, so the array follows the set
  // whenever it changes), the eleven component arrays over the component list and SFLOWC over
  // SEGMENTS, as the sets stand, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the submodel's own statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/properties/single_phase/props_lle_properties.def"
#include "types/members/declare_members.inc"

  // The submodel's statements, declared once per type.
  static const decl::AssignmentProgram& AssignmentStatements();
  static const decl::Program& EquationProgram();
};
