// One stoichiometry entry: the reactions a component takes part in and its coefficient in each.
#pragma once
#include <cstdint>

#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"

class QZ_CSTOICHPARAM : public vorta3::LibraryType<QZ_CSTOICHPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_CSTOICHPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure CSTOICHPARAM\tV12"; }
  // The base's registration, then the own properties in registration order.
  void RegisterProperties();
  // COEF over ACTIVERXN as it stands, then the base's SetDims.
  void SetDims() override;
  // No equations of its own: the frames around none.
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;

  // The members, in declaration order.
#define MEMBER_TABLE "models/reactions/cstoichparam_properties.def"
#include "types/members/declare_members.inc"

  // The group base SetUpEquations takes from the host, and what the frames counted.
  int32_t m_groupBase = 0;
  int64_t m_ownEqnCount = 0;
  int64_t m_nPatternEntries = 0;
};
