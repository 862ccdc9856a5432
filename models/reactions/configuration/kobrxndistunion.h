// The rate distribution of one reaction: holds the one rate model of the reaction's kinetics class
// while the reaction is switched on, and is that model's container for its external references.
#pragma once
#include <cstdint>

#include "models/reactions/custom/customrxnrate.h"
#include "models/reactions/equilibrium/equilrxnrate.h"
#include "models/reactions/glhhw/glhhwrxnrate.h"
#include "models/reactions/lhhw/lhhwrxnrate.h"
#include "models/reactions/power_law/powerlawrxnrate.h"
#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

class QZ_KOBCLSDISTUNION;
class QZ_KOBRXNCFGMODEL;
class QZ_MF2CONC;

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_KOBRXNDISTUNION : public decl::DeclaredEquationsType<QZ_KOBRXNDISTUNION, QZ_GENERICMODEL> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_KOBRXNDISTUNION(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model KOBRXNDISTUNION\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  // The type's equations after the base's, in the shared frames.
  static const decl::Program& EquationProgram();

#define MEMBER_TABLE "models/reactions/configuration/kobrxndistunion_properties.def"
#include "types/members/declare_members.inc"
};
