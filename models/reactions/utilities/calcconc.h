// Ties each concentration-basis element of its holder to the holder's density, mole fractions and
// molar weight of the element's phase.
#pragma once
#include <cstdint>

#include "models/reactions/configuration/kobrxncfg.h"
#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
#include "types/references/external.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

class QZ_KOBRXNCFGMODEL;
class QZ_MF2CONC;

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_CALCCONC : public decl::DeclaredEquationsType<QZ_CALCCONC, QZ_GENERICMODEL> {
 public:
  QZ_CALCCONC(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CALCCONC\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The type's equations after the base's, in the shared frames.
  static const decl::Program& EquationProgram();
  // The base's assignments with a - 1; nothing of its own is assigned.
  qz_long ExecuteAssignments(int a, int b) override { return BaseType::ExecuteAssignments(a - 1, b); }

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/utilities/calcconc_properties.def"
#include "types/members/declare_members.inc"
};
