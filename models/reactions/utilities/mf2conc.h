// Concentrations on a chosen basis, from the mole fractions of one phase.
#pragma once
#include <cstdint>

#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/variables/variable_types.h"

class QZ_KOBRXNCFGMODEL;

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_MF2CONC : public decl::DeclaredEquationsType<QZ_MF2CONC, QZ_GENERICMODEL> {
 public:
  QZ_MF2CONC(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model MF2CONC\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The five component arrays over the component list as it stands, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  // The type's equations after the base's, in the shared frames.
  static const decl::Program& EquationProgram();

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/utilities/mf2conc_properties.def"
#include "types/members/declare_members.inc"
};
