// The frames around a model's declared equations: what SetUpEquations and JacPattern do before and
// after the statements, the same for every model type.
#pragma once
#include <cstdint>

#include "declarations/equations/program.h"

namespace decl {

// The program of a type that states no equations of its own: its SetUpEquations and JacPattern run
// the frames below around it.
const Program& noEquations();

// The registration frame. base is the base class's SetUpEquations result: a negative one is returned
// at once with nothing stored. Otherwise the group base is taken from the host, the statements are
// registered, and the total goes to SetLocalEqnCount, whose result is returned. Procedure counts go
// to the owner when it is a QZ_ModelTypeEx, else to the model itself.
template <class M>
int setUpEquations(M& self, int base, const Program& program, QZ_Container* owner, int32_t& groupBase,
                   int64_t& ownEqnCount) {
  if (base < 0) return base;
  groupBase = QZ_ModelType::m_stLastGroup;
  ownEqnCount = 0;
  Frame frame;
  frame.count = base;
  frame.groupBase = groupBase;
  frame.procedureModel = owner ? dynamic_cast<QZ_ModelTypeEx*>(owner) : nullptr;
  const int count = registerStatements(program, self, &self, frame);
  ownEqnCount = static_cast<int64_t>(count) - base;
  return self.SetLocalEqnCount(count);
}

// The emission frame: ResetExpressions, the base class's JacPattern (its result starts the count),
// the statements, and the number of pattern entries the statements used.
template <class M, class BaseJacPattern>
int jacPattern(M& self, int64_t*& p, int64_t*& q, BaseJacPattern&& baseJacPattern, const Program& program,
               int32_t groupBase, int64_t& patternEntries) {
  self.ResetExpressions();
  const int base = baseJacPattern();
  int64_t* const start = p;
  Frame frame;
  frame.count = base;
  frame.groupBase = groupBase;
  frame.p = &p;
  frame.q = &q;
  const int count = emitStatements(program, self, self, &self, frame);
  patternEntries = p - start;
  return count;
}

}  // namespace decl
