// A library type that states no equations of its own: its SetUpEquations and JacPattern are the
// shared frames (declarations/equations/frame.h) around the empty program, after the base's, so the
// count it reports is the base's and it adds no pattern entry.
#pragma once
#include <cstdint>

#include "declarations/equations/frame.h"
#include "types/library_type.h"

namespace decl {

template <class Self, class Base>
class EquationlessType : public vorta3::LibraryType<Self, Base> {
 public:
  int SetUpEquations() override {
    return setUpEquations(*this, Base::SetUpEquations(), noEquations(), this->m_pOwner, m_groupBase,
                          m_ownEqnCount);
  }
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override {
    return jacPattern(
        *this, p, q, [&] { return Base::JacPattern(p, q, r); }, noEquations(), m_groupBase,
        m_nPatternEntries);
  }

  // The group base the last SetUpEquations took from the host, what it registered of its own (0)
  // and the pattern entries the last JacPattern added of its own (0).
  int32_t m_groupBase = 0;
  int64_t m_ownEqnCount = 0;
  int64_t m_nPatternEntries = 0;

 protected:
  using vorta3::LibraryType<Self, Base>::LibraryType;
};

}  // namespace decl
