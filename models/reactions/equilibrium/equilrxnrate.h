// Rates of equilibrium reactions: the rate model of one reaction whose class is "Equil".
#pragma once
#include <cstdint>

#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/utilities/calckeq.h"
#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
#include "types/references/external.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

class QZ_KOBCLSDISTUNION;
class QZ_KOBRXNCFGMODEL;
class QZ_MF2CONC;

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_EQUILRXNRATE : public decl::DeclaredEquationsType<QZ_EQUILRXNRATE, QZ_GENERICMODEL> {
 public:
  QZ_EQUILRXNRATE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model EQUILRXNRATE\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The five component arrays over the component list, then COMPDRVFORCETERM and CONCUSER over
  // ACTIVECOMPS, each set as it stands, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  // The type's equations after the base's, in the shared frames.
  static const decl::Program& EquationProgram();

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/equilibrium/equilrxnrate_properties.def"
#include "types/members/declare_members.inc"
};
