// One adsorption term of a rate expression: its components and their exponents.
#pragma once
#include <cstdint>

#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"

class QZ_ADSPARAM : public vorta3::LibraryType<QZ_ADSPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_ADSPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure ADSPARAM\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // EXPONENT over ACTIVECOMPS as it stands, then the base's SetDims.
  void SetDims() override;
  // No equations of its own: the frames around none.
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/adsparam_properties.def"
#include "types/members/declare_members.inc"

  // The group base SetUpEquations takes from the host, and what the frames counted.
  int32_t m_groupBase = 0;
  int64_t m_ownEqnCount = 0;
  int64_t m_nPatternEntries = 0;
};
