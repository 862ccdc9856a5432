// Rates of custom reactions: the rate model of one reaction whose class is "Custom".
#pragma once
#include "models/reactions/customvarstruct.h"
#include "models/reactions/kobclsdistunion.h"
#include "models/reactions/kobrxncfg.h"
#include "models/reactions/kobrxncfgmodel.h"
#include "models/reactions/mf2conc.h"
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

class QZ_CUSTOMRXNRATE : public vorta3::LibraryType<QZ_CUSTOMRXNRATE, QZ_GENERICMODEL> {
 public:
  QZ_CUSTOMRXNRATE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CUSTOMRXNRATE\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/customrxnrate_properties.def"
#include "types/members/declare_members.inc"
};
