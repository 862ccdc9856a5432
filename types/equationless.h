// A library type that states no equations of its own: the shared frames around the empty program,
// after the base's, so the count it reports is the base's and it adds no pattern entry.
#pragma once

#include "types/declared_equations.h"

namespace decl {

template <class Self, class Base>
class EquationlessType : public DeclaredEquationsType<Self, Base> {
 public:
  static const Program& EquationProgram() { return noEquations(); }

 protected:
  using DeclaredEquationsType<Self, Base>::DeclaredEquationsType;
};

}  // namespace decl
