// Gel-effect model of free-radical polymerisation: the submodel the reactor makes for free-radical
// kinetics. It holds the variables the reactor and the mechanism share, the gel-effect factors and
// the embedded mechanism FRM, whose externals bind to this model's properties.
#pragma once
#include <cstdint>

#include "models/polymer/free_radical/frglobal2.h"
#include "models/polymer/free_radical/frmech2.h"
#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_FREERADICAL2 : public decl::DeclaredEquationsType<QZ_FREERADICAL2, QZ_GENERICMODEL> {
 public:
  // Builds every member in declaration order (FRM registers its own properties on itself as it is
  // built); registers them all when withProperties is set, into container when there is one, else
  // into the model itself. A failure on the way destroys what was built and passes on.
  QZ_FREERADICAL2(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model FREERADICAL2\tV12"; }
  // The base's registration, then the own properties in registration order: QZ_GF_SET1 directly
  // before GF, although it is declared after it.
  void RegisterProperties();

  // X and RATES over the component list, GF over QZ_GF_SET1, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the model's statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  // The absolute temperature, the neutral gel factor and one factor per correlation of the structure.

  // The members, in declaration order: an internal index set right after its array; FRM last, so
  // destroyed first.
#define MEMBER_TABLE "models/polymer/free_radical/freeradical2_properties.def"
#include "types/members/declare_members.inc"

  // The model's statements and equations, declared once.
  static const decl::AssignmentProgram& AssignmentStatements();
  static const decl::Program& EquationProgram();
};
