// Ziegler-Natta polymerisation of one flowsheet (a global structure): the components of each role,
// the segments, the catalyst sites, the 28 reaction types with their selection and the rate
// parameters of every code. It states no equations; the kinetics read it by name.
#pragma once
#include <cstdint>

#include "types/arrays/arrays.h"
#include "types/library_type.h"
#include "types/members/members.h"
#include "types/options/option_types.h"
#include "types/variables/variable_types.h"

class QZ_ZNGLOBAL : public vorta3::LibraryType<QZ_ZNGLOBAL, QZ_GENERICSTRUCTURE> {
 public:
  // Builds every member in declaration order; registers them all when withProperties is set, into
  // container when there is one, else into the structure itself. A failure on the way destroys what
  // was built and passes on.
  QZ_ZNGLOBAL(bool withProperties, QZ_Container* container);
  static const char* TypeDescription() { return "Structure ZNGLOBAL\tV12"; }
  // The base's registration, then the own properties in registration order: each role's internal
  // index set directly before its name array, although it is declared after it.
  void RegisterProperties();

  // Dimensions the 132 arrays over the sets as they stand, then the base's SetDims.
  void SetDims() override;
  // No equations of its own: the frames alone, around the base's.
  int SetUpEquations() override;
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override;

  // The members, in declaration order: an internal index set right after its array.
#define MEMBER_TABLE "models/polymer/ziegler_natta/znglobal_properties.def"
#include "types/members/declare_members.inc"

  // The group base SetUpEquations took from the host; the two counts stay 0.
  int32_t m_groupBase = 0;
  int64_t m_ownEqnCount = 0;
  int64_t m_nPatternEntries = 0;
};
