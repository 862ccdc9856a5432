// The row forms of the reactor's option-block tables. A table (.def) is included inside a function
// that has the program `p` and a text index `each` for its loops in scope; a row may also stand in
// the .cpp, inside a test of the program. Row forms:
//   STMT(number, target, facet, kind, value)                one statement on a property of the reactor
//   STMT_EACH(number, array, set, facet, kind, value)       one per element of set, on array(element)
//   STMT_PER_ELEMENT(number, set, target, facet, kind, value)  one per element of set, on the target
//   STMT_EVEN(number, array)                                1.0 / n into array(c) for every component c
// Facets: NONE (the property itself), VALUE (through the value accessor), SPEC, LOWER, UPPER, RECORD,
// VALID, STRUCTURE (the global structure a reference names). Kinds: TEXT, REAL, INTEGER, LOGICAL,
// SPEC, STRINGS (a set literal) as written; GLOBAL (a flowsheet global's value), COPY (a property's
// value), RANGE ({1..the property's value}), OPTION (a component-list option), NUMBER (a real computed
// when the statement runs), ELEMENT and JOINED (the loop's element, alone or after a prefix). Sets:
// COMPONENTS, CONNECTIONS(multiport), GLOBAL_SET(global), SET(property).
#pragma once
#include <type_traits>

#include "declarations/assignments/program.h"
#include "models/reactor/vorta3.h"
#include "types/ports/port_assignments.h"

namespace vorta3::reactor::rows {

// The bounds of a real variable or of a real parameter, whichever the property is.
template <class E>
decl::Ref<QZ_RealVarParamProp> lower(const decl::Ref<E>& r) {
  if constexpr (std::is_base_of_v<QZ_REALVARIABLE, E>)
    return r->*&QZ_REALVARIABLE::LOWER;
  else
    return r->*&QZ_REALPARAMETER::LOWER;
}
template <class E>
decl::Ref<QZ_RealVarParamProp> upper(const decl::Ref<E>& r) {
  if constexpr (std::is_base_of_v<QZ_REALVARIABLE, E>)
    return r->*&QZ_REALVARIABLE::UPPER;
  else
    return r->*&QZ_REALPARAMETER::UPPER;
}

}  // namespace vorta3::reactor::rows

#define VORTA3_MEMBER(name) decl::member(&QZ_VORTA3::name)

#define VORTA3_FACET_NONE(ref) ref
// The host's value accessor answers the property itself.
#define VORTA3_FACET_VALUE(ref) ref
#define VORTA3_FACET_SPEC(ref) ((ref)->*&QZ_Variable::SPEC)
#define VORTA3_FACET_LOWER(ref) vorta3::reactor::rows::lower(ref)
#define VORTA3_FACET_UPPER(ref) vorta3::reactor::rows::upper(ref)
#define VORTA3_FACET_RECORD(ref) ((ref)->*&QZ_REALVARIABLE::RECORD)
#define VORTA3_FACET_VALID(ref) ((ref)->*&QZ_STRINGPARAMETER::VALID)
#define VORTA3_FACET_STRUCTURE(ref) decl::dereferenced(ref)

#define VORTA3_KIND_TEXT(x) decl::val::text(x)
#define VORTA3_KIND_REAL(x) decl::val::real(x)
#define VORTA3_KIND_INTEGER(x) decl::val::integer(x)
#define VORTA3_KIND_LOGICAL(x) decl::val::logical(x)
#define VORTA3_KIND_SPEC(x) decl::val::spec(x)
#define VORTA3_KIND_STRINGS(x) decl::val::set(decl::strings(x))
#define VORTA3_KIND_GLOBAL(name) decl::val::read(VORTA3_MEMBER(name).global())
#define VORTA3_KIND_COPY(name) decl::val::read(VORTA3_MEMBER(name))
#define VORTA3_KIND_RANGE(name) decl::val::set(decl::range(VORTA3_MEMBER(name)))
#define VORTA3_KIND_OPTION(name) decl::val::set(decl::val::listOption(name))
#define VORTA3_KIND_NUMBER(x) decl::val::number(x)
#define VORTA3_KIND_ELEMENT(x) decl::val::text(each)
#define VORTA3_KIND_JOINED(prefix) decl::val::concat(prefix, each)

#define VORTA3_SET_COMPONENTS decl::components()
#define VORTA3_SET_CONNECTIONS(multiport) \
  (VORTA3_MEMBER(multiport)->*&QZ_MULTIPORT_BaseType::ConnectionSet).set()
#define VORTA3_SET_GLOBAL_SET(name) VORTA3_MEMBER(name).global().set()
#define VORTA3_SET_SET(name) VORTA3_MEMBER(name).set()

#define STMT(number, target, facet, kind, value) \
  p.assign(number, VORTA3_FACET_##facet(VORTA3_MEMBER(target)), VORTA3_KIND_##kind(value));
#define STMT_EACH(number, array, set, facet, kind, value)                                       \
  p.loop(decl::over(each, VORTA3_SET_##set), [&] {                                              \
    p.assign(number, VORTA3_FACET_##facet(decl::self<QZ_VORTA3>().at(&QZ_VORTA3::array, each)), \
             VORTA3_KIND_##kind(value));                                                        \
  });
#define STMT_PER_ELEMENT(number, set, target, facet, kind, value) \
  p.loop(decl::over(each, VORTA3_SET_##set),                      \
         [&] { p.assign(number, VORTA3_FACET_##facet(VORTA3_MEMBER(target)), VORTA3_KIND_##kind(value)); });
#define STMT_EVEN(number, array) vorta3::evenFractions(p, number, &QZ_VORTA3::array);
