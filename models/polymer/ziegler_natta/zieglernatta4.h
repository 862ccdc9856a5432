// Ziegler-Natta kinetics: the submodel the reactor makes for Ziegler-Natta polymerisation. One
// rate-constant array per reaction code, the catalyst site states, the live-chain moments and the
// rates of the polymer and catalyst attributes; it reads the flowsheet's Ziegler-Natta structure
// through ZN and the reactor's properties through its externals.
#pragma once
#include <cstdint>

#include "models/polymer/ziegler_natta/znglobal.h"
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

class QZ_ZIEGLERNATTA4 : public decl::DeclaredEquationsType<QZ_ZIEGLERNATTA4, QZ_GENERICMODEL> {
 public:
  // Builds every member in declaration order; registers them all when withProperties is set, into
  // container when there is one, else into the model itself. A failure on the way destroys what was
  // built and passes on.
  QZ_ZIEGLERNATTA4(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model ZIEGLERNATTA4\tV12"; }
  // The base's registration, then the own properties in registration order: each of the 29 internal
  // index sets directly before its array, although it is declared after it.
  void RegisterProperties();

  // Dimensions the 56 arrays over the sets as they stand (the structure's through ZN, looked up for
  // each set), then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the model's statements between the two passes over its
  // index sets; returns the base's result untested.
  qz_long ExecuteAssignments(int a, int b) override;

  // The segments the structure's monomers are mapped to (SEGMON over MONSET), each once, ZN read
  // anew for each monomer. One result for every object, refilled at each call. A monomer without a
  // mapping element adds nothing; the host has recorded the missing element.
  QZ_SetValue* CollectMonomerSegments();

  // The model's statements and equations, declared once.
  static const decl::AssignmentProgram& AssignmentStatements();
  static const decl::Program& EquationProgram();

  // The members, in declaration order: an internal index set right after its array.
#define MEMBER_TABLE "models/polymer/ziegler_natta/zieglernatta4_properties.def"
#include "types/members/declare_members.inc"
};
