// Rates of custom reactions: the rate model of one reaction whose class is "Custom".
#pragma once
#include <cstdint>

#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/custom/customvarstruct.h"
#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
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

class QZ_CUSTOMRXNRATE : public decl::DeclaredEquationsType<QZ_CUSTOMRXNRATE, QZ_GENERICMODEL> {
 public:
  QZ_CUSTOMRXNRATE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CUSTOMRXNRATE\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the 47 component arrays over the component list, CONCUSER over ACTIVECOMPS, the two
  // driving-force arrays over the sets of the reaction's parameters (looked up afresh; left as they
  // stand when the reaction has none) and CUSTOMVARS over VARNAMELIST, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the globals, starting values and bounds, the copies of
  // the custom variables and, for a "Custom" reaction, the container's values for it.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  // The user-unit concentrations and the phase quantities the reaction's flags ask for (groups 75 to
  // 80), then for a "Custom" reaction its rate (group 81).
  static const decl::Program& EquationProgram();

  // The product over the reaction's forward components of BAR_TO_N_M2 ^ EXPONENT, and of
  // COMPDRVFORCETERM, leaving out the element at zero-based position skip (-1: none). Values as
  // they stand; 1.0 for a reaction the configuration lacks (the lookup records the miss).
  double DrivingForceScale(int skip);
  double DrivingForceProduct(int skip);

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/custom/customrxnrate_properties.def"
#include "types/members/declare_members.inc"
};
