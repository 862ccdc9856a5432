// The equations of a port level. A port states no equation of its own, so its declaration is empty;
// each level still runs the registration and emission frames around its base's, so every level
// reports the count to the host and resets its expressions, as for any model.
#pragma once
#include <cstdint>
#include <utility>

#include "declarations/equations/equations.h"

namespace vorta3 {

class PortEquations {
 public:
  // SetUpEquations after the base's: a negative base result is returned at once.
  template <class Port>
  int SetUpEquations(Port& port, int base, QZ_Container* owner) {
    return decl::setUpEquations(port, base, program(), owner, m_groupBase, m_ownEqnCount);
  }
  // JacPattern around the base's: the expressions are reset before the base runs.
  template <class Port, class BaseJacPattern>
  int JacPattern(Port& port, int64_t*& p, int64_t*& q, BaseJacPattern&& base) {
    return decl::jacPattern(port, p, q, std::forward<BaseJacPattern>(base), program(), m_groupBase,
                            m_patternEntries);
  }

 private:
  static const decl::Program& program();

  int32_t m_groupBase = 0;
  int64_t m_ownEqnCount = 0;
  int64_t m_patternEntries = 0;
};

}  // namespace vorta3
