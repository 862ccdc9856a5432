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

#define MEMBER_TABLE "models/reactions/configuration/kobrxncfg_properties.def"
#include "types/members/declare_members.inc"
};
