// The fire model's starting values, from their table. No statement tests an option: the choices the
// standard and the credits make belong to the equations.
#include "declarations/assignments/program.h"
#include "models/fire/firecalcs.h"
#include "types/ports/port_assignments.h"

// Built on the first call and shared by later ones; the macros below turn the table's rows into
// statements of p, in table order.
const decl::AssignmentProgram& QZ_FIRECALCS::AssignmentStatements() {
  static const decl::AssignmentProgram program = [] {
    decl::AssignmentProgram p;
#define GLOBAL(name) decl::member(&QZ_FIRECALCS::name).global()
#define OWN(name) decl::member(&QZ_FIRECALCS::name)
// The facet column picks what is assigned: the property itself or one of its members.
#define FIRE_FACET_NONE(ref) ref
#define FIRE_FACET_SPEC(ref) ((ref)->*&QZ_Variable::SPEC)
#define FIRE_FACET_UPPER(ref) ((ref)->*&QZ_REALVARIABLE::UPPER)
#define FIRE_FACET_LOWER(ref) ((ref)->*&QZ_REALVARIABLE::LOWER)
#define FIRE_KIND_TEXT(x) decl::val::text(x)
#define FIRE_KIND_REAL(x) decl::val::real(x)
#define FIRE_KIND_INTEGER(x) decl::val::integer(x)
#define FIRE_KIND_LOGICAL(x) decl::val::logical(x)
#define FIRE_KIND_SPEC(x) decl::val::spec(x)
#define FIRE_KIND_STRINGS(x) decl::val::set(decl::strings(x))
#define FIRE_KIND_READ(ref) decl::val::read(ref)
#define FIRE_KIND_RANGE(ref) decl::val::set(decl::range(ref))
// Pasting picks the helpers: facet LOWER and kind REAL give p.assign(number,
// ((target)->*&QZ_REALVARIABLE::LOWER), decl::val::real(value)), and an unknown word in either
// column fails to compile.
#define FIRE_STMT(number, target, facet, kind, value) \
  p.assign(number, FIRE_FACET_##facet(target), FIRE_KIND_##kind(value));
// Such a row carries no value; the helper gets the plain member pointer, not the reference OWN
// would make.
#define FIRE_EVEN(number, array) vorta3::evenFractions(p, number, &QZ_FIRECALCS::array);
#include "models/fire/firecalcs_assignments.def"
#undef FIRE_EVEN
#undef FIRE_STMT
#undef FIRE_KIND_RANGE
#undef FIRE_KIND_READ
#undef FIRE_KIND_STRINGS
#undef FIRE_KIND_SPEC
#undef FIRE_KIND_LOGICAL
#undef FIRE_KIND_INTEGER
#undef FIRE_KIND_REAL
#undef FIRE_KIND_TEXT
#undef FIRE_FACET_LOWER
#undef FIRE_FACET_UPPER
#undef FIRE_FACET_SPEC
#undef FIRE_FACET_NONE
#undef OWN
#undef GLOBAL
    return p;
  }();
  return program;
}
