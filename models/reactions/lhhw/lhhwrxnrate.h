// The LHHW rate model of one reaction: rate constant and driving forces as in the power law, divided
// by an adsorption expression of adsorption terms. Its reaction's parameters are RXNPARAM(IRXN) of
// the configuration IRXNCFG names.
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

class QZ_LHHWRXNRATE : public decl::DeclaredEquationsType<QZ_LHHWRXNRATE, QZ_GENERICMODEL> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_LHHWRXNRATE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model LHHWRXNRATE\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;
  // The base's assignments with a - 1, then the globals, starting values and bounds of the type's
  // statements; returns the base's result.
  qz_long ExecuteAssignments(int a, int b) override;
  static const decl::AssignmentProgram& AssignmentStatements();
  // The rate equations after the base's, in groups 57 to 65 of the shared frames.
  static const decl::Program& EquationProgram();
  // The union of the components of the adsorption terms in ADSTERMSET, a fresh set at every call;
  // empty without the reaction's LHHW parameters.
  QZ_SetValue CollectAdsorbingComponents();

#define MEMBER_TABLE "models/reactions/lhhw/lhhwrxnrate_properties.def"
#include "types/members/declare_members.inc"
};
