// One named variable of a user's custom rate expression.
#pragma once
#include <cstdint>

#include "types/library_type.h"
#include "types/members/members.h"
#include "types/options/option_types.h"

class QZ_CUSTOMVARSTRUCT : public vorta3::LibraryType<QZ_CUSTOMVARSTRUCT, QZ_GENERICSTRUCTURE> {
 public:
  QZ_CUSTOMVARSTRUCT(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure CUSTOMVARSTRUCT\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // No equations of its own: the frames around none.
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/customvarstruct_properties.def"
#include "types/members/declare_members.inc"

  // The group base SetUpEquations takes from the host, and what the frames counted.
  int32_t m_groupBase = 0;
  int64_t m_ownEqnCount = 0;
  int64_t m_nPatternEntries = 0;
};
