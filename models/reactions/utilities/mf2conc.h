// Concentrations on a chosen basis, from the mole fractions of one phase.
#pragma once
#include <cstdint>

#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/variables/variable_types.h"

class QZ_KOBRXNCFGMODEL;

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_MF2CONC : public vorta3::LibraryType<QZ_MF2CONC, QZ_GENERICMODEL> {
 public:
  QZ_MF2CONC(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model MF2CONC\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The five component arrays over the component list as it stands, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  // The type's equations after the base's, in the shared frames.
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  static const decl::Program& EquationProgram();

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/utilities/mf2conc_properties.def"
#include "types/members/declare_members.inc"

  // The group base the last SetUpEquations took from the host, the equations it stated of its own
  // and the pattern entries the last JacPattern added of its own.
  int32_t m_ownGroupBase = 0;
  int64_t m_ownEquations = 0;
  int64_t m_ownPatternEntries = 0;
};
