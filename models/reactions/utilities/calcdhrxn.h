// Heats of reaction of the reactions of one reaction configuration.
#pragma once
#include <cstdint>

#include "models/reactions/configuration/kobrxncfg.h"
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

class QZ_CALCDHRXN : public vorta3::LibraryType<QZ_CALCDHRXN, QZ_GENERICMODEL> {
 public:
  QZ_CALCDHRXN(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CALCDHRXN\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over the reaction names of the configuration IRXNCFG names (looked up afresh)
  // and over the component list, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's own; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  // The heat-of-reaction equations after the base's, in groups 39 and 40 of the shared frames.
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  static const decl::Program& EquationProgram();

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/utilities/calcdhrxn_properties.def"
#include "types/members/declare_members.inc"

  // The group base the last SetUpEquations took from the host, the equations it stated of its own
  // and the pattern entries the last JacPattern added of its own.
  int32_t m_ownGroupBase = 0;
  int64_t m_ownEquations = 0;
  int64_t m_ownPatternEntries = 0;
};
