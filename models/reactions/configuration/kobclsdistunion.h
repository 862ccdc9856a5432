// The class distribution of one kinetic class: one GLHHW class model per sub-class of a GLHHW class,
// nothing for any other; the container of those models for their external references.
#pragma once

#include "models/reactions/glhhw/glhhwclsdist.h"
#include "types/arrays/arrays.h"
#include "types/equationless.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

class QZ_KOBRXNCFGMODEL;
class QZ_MF2CONC;

namespace decl {
class AssignmentProgram;
}  // namespace decl

class QZ_KOBCLSDISTUNION : public decl::EquationlessType<QZ_KOBCLSDISTUNION, QZ_GENERICMODEL> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_KOBCLSDISTUNION(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model KOBCLSDISTUNION\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();

#define MEMBER_TABLE "models/reactions/configuration/kobclsdistunion_properties.def"
#include "types/members/declare_members.inc"
};
