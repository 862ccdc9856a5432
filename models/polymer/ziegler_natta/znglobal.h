// Ziegler-Natta polymerisation of one flowsheet (a global structure): the components of each role,
// the segments, the catalyst sites, the 28 reaction types with their selection and the rate
// parameters of every code. It states no equations; the kinetics read it by name.
#pragma once
#include <cstdint>

#include "types/arrays/arrays.h"
#include "types/equationless.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/variables/variable_types.h"

namespace decl {
class AssignmentProgram;
}  // namespace decl

class QZ_ZNGLOBAL : public decl::EquationlessType<QZ_ZNGLOBAL, QZ_GENERICSTRUCTURE> {
 public:
  // Builds every member in declaration order; registers them all when withProperties is set, into
  // container when there is one, else into the structure itself. A failure on the way destroys what
  // was built and passes on.
  QZ_ZNGLOBAL(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure ZNGLOBAL\tV12"; }
  // The base's registration, then the own properties in registration order: each role's internal
  // index set directly before its name array, although it is declared after it.
  void RegisterProperties();

  // Dimensions the 132 arrays over the sets as they stand, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the structure's statements between the two passes over
  // its index sets; returns the base's result untested.
  qz_long ExecuteAssignments(int a, int b) override;

  // The members, in declaration order: an internal index set right after its array.
#define MEMBER_TABLE "models/polymer/ziegler_natta/znglobal_properties.def"
#include "types/members/declare_members.inc"

  // The names an array holds, as one set each: the role arrays over 1..their count, RXNARRAY over
  // ALLZNREACTIONS. Each refills its one result, valid until its next call.
  QZ_SetValue* CollectCatalysts();
  QZ_SetValue* CollectCocatalysts();
  QZ_SetValue* CollectMonomers();
  QZ_SetValue* CollectHydrogens();
  QZ_SetValue* CollectPoisons();
  QZ_SetValue* CollectPrecatalysts();
  QZ_SetValue* CollectSolvents();
  QZ_SetValue* CollectAgents();
  QZ_SetValue* CollectDonors();
  QZ_SetValue* CollectByproducts();
  QZ_SetValue* CollectReactionCodes();

  // The structure's statements, declared once.
  static const decl::AssignmentProgram& AssignmentStatements();
};
