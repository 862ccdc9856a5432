// Rates from user-supplied kinetics routines, for four kinds of host block.
#pragma once
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/parameters/parameter_types.h"
#include "types/references/external.h"
#include "types/references/global.h"
#include "types/variables/variable_types.h"

class QZ_USERREACTION : public vorta3::LibraryType<QZ_USERREACTION, QZ_GENERICMODEL> {
 public:
  QZ_USERREACTION(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Model USERREACTION\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // The arrays over REACTIONS, the component list and the four internal index sets as they
  // stand, in the order of their calls, then the base's SetDims.
  void SetDims() override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/user/userreaction_properties.def"
#include "types/members/declare_members.inc"
};
