// The Ziegler-Natta kinetics' equation program in its order, its two frames, and the state equations:
// the absolute temperature, the concentrations, and the zero rates of the components without a role.
#include "models/polymer/ziegler_natta/zieglernatta4_equations.h"

namespace zieglernatta4_equations {

using namespace decl;

// Every equation has a group; the groups rise by one from 86 to 138 in the order of the equations.
constexpr bool groupsRiseByOne() {
  for (int n = 2; n <= 104; ++n)
    if (groupOf(n) - groupOf(n - 1) != 0 && groupOf(n) - groupOf(n - 1) != 1) return false;
  return groupOf(1) == 86 && groupOf(104) == 138 && groupOf(105) == 0;
}
static_assert(groupsRiseByOne(), "zieglernatta4_groups.def");

void declareStates(Program& p, const Indices& x) {
  const TextIndex i = x.i;
  eq(p, 1, member(&M::TK) - (273.15 + Expr(external(&M::T))));
  p.loop(over(i, components()), [&] { eq(p, 2, at(&M::CONC, i) - at(&M::X, i) * Expr(member(&M::RHOL))); });
  // A component in several roles, or in a role and POLYMER, is removed once.
  SetSource bystanders = components();
  for (QZ_STRINGSET ZN::*role : {&ZN::CATSET, &ZN::COCATSET, &ZN::MONSET, &ZN::H2SET, &ZN::POISET,
                                 &ZN::PRECATSET, &ZN::SOLSET, &ZN::AGSET, &ZN::DONSET, &ZN::BYPSET})
    bystanders = without(std::move(bystanders), znSet(role));
  bystanders = without(std::move(bystanders), member(&M::POLYMER).set());
  p.loop(over(i, bystanders), [&] { eq(p, 3, single(at(&M::RATES, i))); });
}

}  // namespace zieglernatta4_equations

const decl::Program& QZ_ZIEGLERNATTA4::EquationProgram() {
  static const decl::Program program = [] {
    using namespace zieglernatta4_equations;
    decl::Program p;
    const Indices x(p);
#define ZN4_BLOCK(function) function(p, x);
#include "models/polymer/ziegler_natta/zieglernatta4_blocks.def"
#undef ZN4_BLOCK
    return p;
  }();
  return program;
}
