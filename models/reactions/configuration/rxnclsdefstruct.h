// The definition of a reaction class: the kinetics class (RXNCLASS) that the parameter unions
// choose their contents by.
#pragma once

#include "types/equationless.h"
#include "models/reactions/configuration/kobrxnattrdef.h"
#include "types/arrays/arrays.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

class QZ_RXNCLSDEFSTRUCT : public decl::EquationlessType<QZ_RXNCLSDEFSTRUCT, QZ_KOBRXNATTRDEF> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_RXNCLSDEFSTRUCT(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure RXNCLSDEFSTRUCT\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // No assignment of its own: the base's, one level down (a - 1), and its result.
  qz_long ExecuteAssignments(int a, int b) override { return BaseType::ExecuteAssignments(a - 1, b); }

#define MEMBER_TABLE "models/reactions/configuration/rxnclsdefstruct_properties.def"
#include "types/members/declare_members.inc"
};
