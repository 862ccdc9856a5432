// The equilibrium constant of one reaction and its logarithm.
#pragma once
#include <cstdint>

#include "models/reactions/configuration/kobrxncfg.h"
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_KOBCLSDISTUNION;
class QZ_KOBRXNCFGMODEL;

class QZ_CALCKEQ : public vorta3::LibraryType<QZ_CALCKEQ, QZ_GENERICMODEL> {
 public:
  QZ_CALCKEQ(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CALCKEQ\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // G_0, ZEQ and STOIC_COEF over the component list as it stands, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's own; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  // The equilibrium-constant equations after the base's, in groups 49 and 50 of the shared frames.
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  static const decl::Program& EquationProgram();

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/utilities/calckeq_properties.def"
#include "types/members/declare_members.inc"

  // The group base the last SetUpEquations took from the host, the equations it stated of its own
  // and the pattern entries the last JacPattern added of its own.
  int32_t m_ownGroupBase = 0;
  int64_t m_ownEquations = 0;
  int64_t m_ownPatternEntries = 0;
};
