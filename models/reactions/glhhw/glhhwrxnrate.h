// The generalised LHHW rate model of one reaction: its rate divides by the adsorption expression of
// the class model of its class and sub-class. Its reaction's parameters are RXNPARAM(IRXN) of the
// configuration IRXNCFG names.
#pragma once
#include <cstdint>

#include "models/reactions/configuration/kobrxncfg.h"
#include "models/reactions/utilities/calckeq.h"
#include "types/arrays/arrays.h"
#include "types/declared_equations.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

class QZ_KOBCLSDISTUNION;
class QZ_KOBRXNCFGMODEL;
class QZ_MF2CONC;

namespace decl {
class AssignmentProgram;
class Program;
}  // namespace decl

class QZ_GLHHWRXNRATE : public decl::DeclaredEquationsType<QZ_GLHHWRXNRATE, QZ_GENERICMODEL> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_GLHHWRXNRATE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model GLHHWRXNRATE\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the globals, starting values and bounds of the type's
  // statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  // The rate equations after the base's, in groups 66 to 71 of the shared frames.
  static const decl::Program& EquationProgram();

#define MEMBER_TABLE "models/reactions/glhhw/glhhwrxnrate_properties.def"
#include "types/members/declare_members.inc"
};
