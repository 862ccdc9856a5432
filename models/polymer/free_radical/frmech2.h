// Free-radical polymerisation mechanism: one rate-constant array per reaction type, the radical and
// monomer balances, the chain moments and the polymer-attribute rates. It reads the flowsheet's
// free-radical structure through FR and the gel-effect model that holds it through its externals.
#pragma once
#include <cstdint>

#include "models/polymer/free_radical/frglobal2.h"
#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_FRMECH2 : public decl::DeclaredEquationsType<QZ_FRMECH2, QZ_GENERICMODEL> {
 public:
  // Builds every member in declaration order; registers them all when withProperties is set, into
  // container when there is one, else into the mechanism itself. A failure on the way destroys what
  // was built and passes on.
  QZ_FRMECH2(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model FRMECH2\tV12"; }
  // The base's registration, then the own properties in declaration order.
  void RegisterProperties();

  // Dimensions the 25 own arrays over the sets as they stand (the structure's through FR, looked up
  // for each set), then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the mechanism's statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;

  // The sum of the structure's A_SI over its MONSISET, read anew at each call; 0.0 without structure.
  // Whether a co-initiator's consumption is stated at all depends on it exceeding RMIN.
  double SumCoinitiatorExponents();

#define MEMBER_TABLE "models/polymer/free_radical/frmech2_properties.def"
#include "types/members/declare_members.inc"

  // The mechanism's statements and equations, declared once.
  static const decl::AssignmentProgram& AssignmentStatements();
  static const decl::Program& EquationProgram();
};
