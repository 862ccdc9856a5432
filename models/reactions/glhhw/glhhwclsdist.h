// The GLHHW class model of one sub-class: the adsorption expression and its scale that the GLHHW rate
// models of the class divide by.
#pragma once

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

class QZ_KOBRXNCFGMODEL;
class QZ_MF2CONC;

class QZ_GLHHWCLSDIST : public vorta3::LibraryType<QZ_GLHHWCLSDIST, QZ_GENERICMODEL> {
 public:
  // Builds the members in declaration order; registers them when withProperties is set, into the
  // container when there is one, else into the object itself.
  QZ_GLHHWCLSDIST(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model GLHHWCLSDIST\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the arrays over their index sets as they stand now, then the base's SetDims.
  void SetDims() override;

#define MEMBER_TABLE "models/reactions/glhhw/glhhwclsdist_properties.def"
#include "types/members/declare_members.inc"
};
