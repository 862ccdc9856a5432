// The flowsheet globals' defaults, from their table. The rows are held as data and read by one loop:
// a row is a few words of the table rather than a statement's worth of code.
#include <cstddef>
#include <type_traits>

#include "declarations/assignments/program.h"
#include "models/reactor/assignments/reactor_assignments.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

namespace {

using R = QZ_VORTA3;

// The target of a row from the walk to its global, as the global's class (or its specification) names it.
template <class G>
decl::Target globalTarget(decl::path::PathPtr walk) {
  return decl::Target(decl::Ref<G>(std::move(walk), decl::Slots()));
}
template <class G>
decl::Target specOf(decl::path::PathPtr walk) {
  return decl::Target(decl::Ref<G>(std::move(walk), decl::Slots())->*&QZ_Variable::SPEC);
}

struct Row {
  enum class Kind : unsigned char { Text, Real, Integer, Logical, Spec, Strings };
  int number;
  std::ptrdiff_t reference;  // the offset of the reactor's reference to the global
  decl::path::Call follow;   // from the reference to the global
  decl::Target (*target)(decl::path::PathPtr);
  Kind kind;
  double real;
  int integer;
  const char* text;
};

decl::Value valueOf(const Row& row) {
  switch (row.kind) {
    case Row::Kind::Text:
      return decl::val::text(row.text);
    case Row::Kind::Real:
      return decl::val::real(row.real);
    case Row::Kind::Integer:
      return decl::val::integer(row.integer);
    case Row::Kind::Logical:
      return decl::val::logical(row.integer != 0);
    case Row::Kind::Spec:
      return decl::val::spec(static_cast<QZ_SpecType>(row.integer));
    case Row::Kind::Strings:
      break;
  }
  return decl::val::set(decl::strings(row.text));
}

#define FACET_NONE globalTarget
#define FACET_SPEC specOf
#define KIND_TEXT(x) Row::Kind::Text, 0.0, 0, x
#define KIND_REAL(x) Row::Kind::Real, x, 0, nullptr
#define KIND_INTEGER(x) Row::Kind::Integer, 0.0, x, nullptr
#define KIND_LOGICAL(x) Row::Kind::Logical, 0.0, (x) ? 1 : 0, nullptr
#define KIND_SPEC(x) Row::Kind::Spec, 0.0, static_cast<int>(x), nullptr
#define KIND_STRINGS(x) Row::Kind::Strings, 0.0, 0, x
// The reactor has no virtual base, so a member's offset is fixed (the walks rely on it as well).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
#define GLOBAL_DEFAULT(number, name, cls, facet, kind, value)                                  \
  {number, offsetof(R, name), &decl::detail::globalOf<decltype(R::name)>, &FACET_##facet<cls>, \
   KIND_##kind(value)},
constexpr Row kRows[] = {
#include "models/reactor/assignments/global_defaults.def"
};
#undef GLOBAL_DEFAULT
#define GLOBAL_DEFAULT(number, name, cls, facet, kind, value) \
  static_assert(std::is_same_v<decltype(R::name)::target_type, cls>, #name " is a " #cls);
#include "models/reactor/assignments/global_defaults.def"
#undef GLOBAL_DEFAULT
#pragma GCC diagnostic pop
#undef FACET_NONE
#undef FACET_SPEC
#undef KIND_TEXT
#undef KIND_REAL
#undef KIND_INTEGER
#undef KIND_LOGICAL
#undef KIND_SPEC
#undef KIND_STRINGS

}  // namespace

void declareGlobalDefaults(decl::AssignmentProgram& p) {
  const decl::path::PathPtr self = decl::self<R>().walk();
  for (const Row& row : kRows)
    p.assign(row.number, row.target(self->member(nullptr, row.reference)->call(row.follow)), valueOf(row));
}

}  // namespace vorta3::reactor
