// The base configuration's counts, sets and configuration-wide defaults, from their table. Nothing
// here tests an option or reads the reactions' kinetics.
#include "declarations/assignments/program.h"
#include "models/reactions/configuration/kobrxnbasecfg.h"

qz_long QZ_KOBRXNBASECFG::ExecuteAssignments(int a, int b) {
  const qz_long status = BaseType::ExecuteAssignments(a - 1, b);
  decl::runAssignments(AssignmentStatements(), *this, a, b);
  return status;
}

const decl::AssignmentProgram& QZ_KOBRXNBASECFG::AssignmentStatements() {
  // The program is built once, at the first call, and then shared by the objects of this type. It
  // may therefore refer to members only, through pointers to members, and hold no value of a
  // single object.
  static const decl::AssignmentProgram program = [] {
    decl::AssignmentProgram p;
    const decl::TextIndex each = p.textIndex();
// The macros below turn the words of a table row into calls by pasting them onto a prefix: the
// kind REAL with the value 2.5 becomes decl::val::real(2.5). A new kind or facet in the table
// needs its macro here, or the row does not compile.
#define OWN(name) decl::member(&QZ_KOBRXNBASECFG::name)
#define BASECFG_FACET_NONE(ref) ref
// This facet aims the assignment at the variable's SPEC and leaves its value alone.
#define BASECFG_FACET_SPEC(ref) ((ref)->*&QZ_Variable::SPEC)
#define BASECFG_KIND_TEXT(x) decl::val::text(x)
#define BASECFG_KIND_REAL(x) decl::val::real(x)
#define BASECFG_KIND_INTEGER(x) decl::val::integer(x)
#define BASECFG_KIND_LOGICAL(x) decl::val::logical(x)
#define BASECFG_KIND_SPEC(x) decl::val::spec(x)
#define BASECFG_KIND_RANGE(name) decl::val::set(decl::range(OWN(name)))
// A SIZE row takes a member's name, not a number: a set of three names gives 3.
#define BASECFG_KIND_SIZE(name) decl::val::truncated(decl::sizeOf(OWN(name).set()))
#define BASECFG_SOURCE_RANGE(name) decl::range(OWN(name))
#define BASECFG_SOURCE_INTEGERS(x) decl::integers(x)
    // The table is read twice: its index sets for both passes, then the statements between them.
    p.passes(
        [&] {
// In this reading only the set rows produce code; the two other row macros expand to nothing.
#define BASECFG_SET(number, set, kind, value) p.indexSet(number, OWN(set), BASECFG_SOURCE_##kind(value));
#define BASECFG_STMT(...)
#define BASECFG_EACH(...)
#include "models/reactions/configuration/kobrxnbasecfg_assignments.def"
#undef BASECFG_EACH
#undef BASECFG_STMT
#undef BASECFG_SET
        },
        [&] {
#define BASECFG_SET(...)
// Now the set rows are the empty ones. The number comes from the table, so sets and statements
// keep the numbering given there.
#define BASECFG_STMT(number, target, facet, kind, value) \
  p.assign(number, BASECFG_FACET_##facet(OWN(target)), BASECFG_KIND_##kind(value));
// The row names the array and, separately, the set its index runs over; an empty set assigns
// nothing.
#define BASECFG_EACH(number, array, elements, facet, kind, value)                                      \
  p.loop(decl::over(each, OWN(elements).set()), [&] {                                                  \
    p.assign(number,                                                                                   \
             BASECFG_FACET_##facet(decl::self<QZ_KOBRXNBASECFG>().at(&QZ_KOBRXNBASECFG::array, each)), \
             BASECFG_KIND_##kind(value));                                                              \
  });
#include "models/reactions/configuration/kobrxnbasecfg_assignments.def"
#undef BASECFG_EACH
#undef BASECFG_STMT
#undef BASECFG_SET
        });
#undef BASECFG_SOURCE_INTEGERS
#undef BASECFG_SOURCE_RANGE
#undef BASECFG_KIND_SIZE
#undef BASECFG_KIND_RANGE
#undef BASECFG_KIND_SPEC
#undef BASECFG_KIND_LOGICAL
#undef BASECFG_KIND_INTEGER
#undef BASECFG_KIND_REAL
#undef BASECFG_KIND_TEXT
#undef BASECFG_FACET_SPEC
#undef BASECFG_FACET_NONE
#undef OWN
    return p;
  }();
  return program;
}
