// Helpers the interpreters share with procedure call sites and raw statements.
#pragma once
#include "models/equations/program.h"

namespace decl {

// True when every element the expression addresses exists now.
bool elementsExist(const Expr& e, Context& c);
// Runs f for every combination of the loops' elements, outermost first, with the slots bound.
void forEachElement(const std::vector<LoopSpec>& loops, Context& c, const std::function<void()>& f);

}  // namespace decl
