// The kinetics' reports of a selected reaction type whose roles or attribute the user left out, from
// the table of what each type needs (zieglernatta4_needs.def).
#include "models/polymer/reaction_needs.h"
#include "models/polymer/ziegler_natta/zieglernatta4_equations.h"

namespace zieglernatta4_equations {

void declareNeeds(decl::Program& p, const Indices&) {
  using decl::member;
  polymer::Needs needs;
#define ANY(list, attribute) {member(&M::list).set(), attribute}
#define ZN4_UNWRAP(...) __VA_ARGS__
#define ZN4_NEEDS_ROLE(type, codes, role, words, setting) \
  needs.roles.push_back({type, znSet(&ZN::codes), znSet(&ZN::role), words, setting});
#define ZN4_NEEDS_ATTRIBUTE(type, codes, words, option, any) \
  needs.attributes.push_back({type, znSet(&ZN::codes), {ZN4_UNWRAP any}, words, option});
#define ZN4_NEEDS_TYPE(type, codes, why) needs.types.push_back({type, znSet(&ZN::codes), why});
#define ZN4_NEEDS_ANY_TYPE(selected, why) needs.types.push_back({"", znSet(&ZN::selected), why});
#include "models/polymer/ziegler_natta/zieglernatta4_needs.def"
#undef ZN4_NEEDS_ANY_TYPE
#undef ZN4_NEEDS_TYPE
#undef ZN4_NEEDS_ATTRIBUTE
#undef ZN4_NEEDS_ROLE
#undef ZN4_UNWRAP
#undef ANY
  polymer::reportUnmetNeeds(p, needs);
}

}  // namespace zieglernatta4_equations
