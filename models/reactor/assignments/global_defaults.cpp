// The flowsheet globals' defaults, from their table.
#include <type_traits>

#include "declarations/assignments/program.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

#define FACET_NONE(ref) ref
#define FACET_SPEC(ref) ((ref)->*&QZ_Variable::SPEC)
#define KIND_TEXT(x) decl::val::text(x)
#define KIND_REAL(x) decl::val::real(x)
#define KIND_INTEGER(x) decl::val::integer(x)
#define KIND_LOGICAL(x) decl::val::logical(x)
#define KIND_SPEC(x) decl::val::spec(x)
#define KIND_STRINGS(x) decl::val::set(decl::strings(x))

void declareGlobalDefaults(decl::AssignmentProgram& p) {
#define GLOBAL_DEFAULT(number, name, cls, facet, kind, value)                                      \
  static_assert(std::is_same_v<decltype(QZ_VORTA3::name)::target_type, cls>, #name " is a " #cls); \
  p.assign(number, FACET_##facet(decl::member(&QZ_VORTA3::name).global()), KIND_##kind(value));
#include "models/reactor/assignments/global_defaults.def"
#undef GLOBAL_DEFAULT
}

}  // namespace vorta3::reactor
