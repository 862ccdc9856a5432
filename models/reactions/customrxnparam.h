// Parameters of a custom reaction: its custom variables, rate expression and the flags that ask
// for the quantities its variables refer to.
#pragma once
#include <cstdint>

#include "models/reactions/customvarstruct.h"
#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/options/option_types.h"

class QZ_CUSTOMRXNPARAM : public vorta3::LibraryType<QZ_CUSTOMRXNPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_CUSTOMRXNPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure CUSTOMRXNPARAM\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // CUSTOMVARS over VARNAMELIST as it stands, then the base's SetDims.
  void SetDims() override;
  // No equations of its own: the frames around none.
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/customrxnparam_properties.def"
#include "types/members/declare_members.inc"

  // The group base SetUpEquations takes from the host, and what the frames counted.
  int32_t m_groupBase = 0;
  int64_t m_ownEqnCount = 0;
  int64_t m_nPatternEntries = 0;
};
