// A reaction configuration, the global structure that every model of the reaction layer reads: the
// base configuration with one parameter union per kinetic class and one per reaction.
#pragma once

#include "types/equationless.h"
#include "models/reactions/configuration/kobclsparamunion.h"
#include "models/reactions/configuration/kobrxnbasecfg.h"
#include "models/reactions/configuration/kobrxnparamunion.h"
#include "types/arrays/arrays.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

namespace decl {
class AssignmentProgram;
}  // namespace decl

class QZ_KOBRXNCFG : public decl::EquationlessType<QZ_KOBRXNCFG, QZ_KOBRXNBASECFG> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_KOBRXNCFG(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure KOBRXNCFG\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the type's own statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();

  // The sets the assignments build; each routine refills one result of its own and returns it, valid
  // until its next call. A reaction, term or sub-class that is missing adds nothing (the host
  // recorded the miss).
  // The adsorbing components of every adsorption term of the LHHW parameters of reaction RXNLIST(i).
  QZ_SetValue* CollectLhhwAdsorptionComponents(int i);
  // The same over class k's GLHHW parameters of the sub-class of reaction RXNLIST(i).
  QZ_SetValue* CollectGlhhwAdsorptionComponents(int i, int k);
  // The distinct phases of all reactions, in RXNSET's order.
  QZ_SetValue* CollectReactionPhases();

#define MEMBER_TABLE "models/reactions/configuration/kobrxncfg_properties.def"
#include "types/members/declare_members.inc"
};
