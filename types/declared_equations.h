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
                          this->m_pOwner, m_ownGroupBase, m_ownEquations);
  }
  int JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) override {
    return jacPattern(
        static_cast<Self&>(*this), p, q, [&] { return Base::JacPattern(p, q, r); }, Self::EquationProgram(),
        m_ownGroupBase, m_ownPatternEntries);
  }

  // The group base the last SetUpEquations took from the host, the equations it stated of its own
  // and the pattern entries the last JacPattern added of its own.
  int32_t m_ownGroupBase = 0;
  int64_t m_ownEquations = 0;
  int64_t m_ownPatternEntries = 0;

 protected:
  using vorta3::LibraryType<Self, Base>::LibraryType;
};

}  // namespace decl
