// Rates of custom reactions: the rate model of one reaction whose class is "Custom".
#pragma once
#include "models/reactions/custom/customvarstruct.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/references/global_structure.h"
#include "types/variables/variable_types.h"

class QZ_KOBCLSDISTUNION;
class QZ_KOBRXNCFGMODEL;
class QZ_MF2CONC;

class QZ_CUSTOMRXNRATE : public vorta3::LibraryType<QZ_CUSTOMRXNRATE, QZ_GENERICMODEL> {
 public:
  QZ_CUSTOMRXNRATE(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model CUSTOMRXNRATE\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // Sizes the 47 component arrays over the component list, CONCUSER over ACTIVECOMPS, the two
  // driving-force arrays over the sets of the reaction's parameters (looked up afresh; left as they
  // stand when the reaction has none) and CUSTOMVARS over VARNAMELIST, then the base's SetDims.
  void SetDims() override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/custom/customrxnrate_properties.def"
#include "types/members/declare_members.inc"
};
