// A library type whose equations are its own EquationProgram, stated after its base's: its
// SetUpEquations and JacPattern are the shared frames (declarations/equations/frame.h) around that
// program, so a type gives the program and nothing else of its equations.
#pragma once
#include <cstdint>

#include "declarations/equations/frame.h"
#include "types/library_type.h"

namespace decl {

template <class Self, class Base>
class DeclaredEquationsType : public vorta3::LibraryType<Self, Base> {
 public:
  int SetUpEquations() override {
    return setUpEquations(static_cast<Self&>(*this), Base::SetUpEquations(), Self::EquationProgram(),
                          this->m_pOwner, m_groupBase, m_ownEqnCount);
  }
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override {
    return jacPattern(
        static_cast<Self&>(*this), p, q, [&] { return Base::JacPattern(p, q, r); }, Self::EquationProgram(),
        m_groupBase, m_nPatternEntries);
  }

  // The group base the last SetUpEquations took from the host (0 until the first), the equations it
  // stated of its own and the pattern entries the last JacPattern added of its own.
  int32_t m_groupBase = 0;
  int64_t m_ownEqnCount = 0;
  int64_t m_nPatternEntries = 0;

 protected:
  using vorta3::LibraryType<Self, Base>::LibraryType;
};

}  // namespace decl
