// Parameters of an equilibrium reaction: none of its own, so that the parameter union has an
// element for the "Equil" case.
#pragma once
#include <cstdint>

#include "types/library_type.h"

class QZ_EQUILRXNPARAM : public vorta3::LibraryType<QZ_EQUILRXNPARAM, QZ_GENERICSTRUCTURE> {
 public:
  QZ_EQUILRXNPARAM(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure EQUILRXNPARAM\tV12"; }
  // The base's registration; the type has no property of its own.
  void RegisterProperties() { RegisterBaseProperties(); }
  // The base's assignments with a - 1; nothing of its own is assigned.
  qz_long ExecuteAssignments(int a, int b) override { return BaseType::ExecuteAssignments(a - 1, b); }
  // No equations of its own: the frames around none.
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;

  // The group base SetUpEquations takes from the host, and what the frames counted.
  int32_t m_groupBase = 0;
  int64_t m_ownEqnCount = 0;
  int64_t m_nPatternEntries = 0;
};
