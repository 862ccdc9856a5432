// Parameters of a custom reaction: its custom variables, rate expression and the flags that ask
// for the quantities its variables refer to.
#pragma once
#include "types/equationless.h"
#include "models/reactions/custom/customvarstruct.h"
#include "types/arrays/arrays.h"
#include "types/members/members.h"
#include "types/options/option_types.h"

class QZ_CUSTOMRXNPARAM : public decl::EquationlessType<QZ_CUSTOMRXNPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_CUSTOMRXNPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure CUSTOMRXNPARAM\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // CUSTOMVARS over VARNAMELIST as it stands, then the base's SetDims.
  void SetDims() override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/custom/customrxnparam_properties.def"
#include "types/members/declare_members.inc"
};
