// The mechanism's reports of a selected reaction type whose roles or attribute the user left out, from
// the table of what each type needs (frmech2_needs.def).
#include "models/polymer/free_radical/frmech2_equations.h"
#include "models/polymer/reaction_needs.h"

namespace frmech2_equations {

void declareNeeds(decl::Program& p) {
  using decl::member;
  polymer::Needs needs;
#define ANY(list, attribute) {member(&M::list).set(), attribute}
#define FRM_UNWRAP(...) __VA_ARGS__
#define FRM_NEEDS_ROLE(type, codes, role, words, setting) \
  needs.roles.push_back({type, frSet(&FR::codes), frSet(&FR::role), words, setting});
#define FRM_NEEDS_ATTRIBUTE(type, codes, words, option, any) \
  needs.attributes.push_back({type, frSet(&FR::codes), {FRM_UNWRAP any}, words, option});
#define FRM_NEEDS_TYPE(type, codes, why) needs.types.push_back({type, frSet(&FR::codes), why});
#define FRM_WARNS_ANY_TYPE(types, why, closing)
#include "models/polymer/free_radical/frmech2_needs.def"
#undef FRM_WARNS_ANY_TYPE
#undef FRM_NEEDS_TYPE
#undef FRM_NEEDS_ATTRIBUTE
#undef FRM_NEEDS_ROLE
#undef FRM_UNWRAP
#undef ANY
  polymer::reportUnmetNeeds(p, needs);
}

}  // namespace frmech2_equations
