// The per-configuration model the reactor holds: the base configuration model with reaction
// activities, statuses, the power-function method and the heat-of-reaction submodel.
#pragma once
#include <cstdint>

#include "models/reactions/configuration/kobrxnbasecfgmodel.h"
#include "models/reactions/utilities/calcdhrxn.h"
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_KOBRXNCFGMODEL : public vorta3::LibraryType<QZ_KOBRXNCFGMODEL, QZ_KOBRXNBASECFGMODEL> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_KOBRXNCFGMODEL(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model KOBRXNCFGMODEL\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  // The type's equations after the base's, in the shared frames.
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  static const decl::Program& EquationProgram();

#define MEMBER_TABLE "models/reactions/configuration/kobrxncfgmodel_properties.def"
#include "types/members/declare_members.inc"

  // The group base the last SetUpEquations took from the host, the equations it stated of its own
  // and the pattern entries the last JacPattern added of its own.
  int32_t m_ownGroupBase = 0;
  int64_t m_ownEquations = 0;
  int64_t m_ownPatternEntries = 0;
};
