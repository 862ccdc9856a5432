// Short names the submodels' assignment tables share: the flowsheet global behind a reference
// property, and the bounds of a real variable.
#pragma once
#include "declarations/assignments/program.h"

namespace vorta3::props {

template <class Reference>
auto global(Reference reference) {
  return decl::member(reference).global();
}
template <class Variable>
auto lower(Variable variable) {
  return decl::member(variable)->*&QZ_REALVARIABLE::LOWER;
}
template <class Variable>
auto upper(Variable variable) {
  return decl::member(variable)->*&QZ_REALVARIABLE::UPPER;
}

}  // namespace vorta3::props
