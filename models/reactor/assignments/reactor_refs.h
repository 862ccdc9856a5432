// Short names for what the reactor's statements address: a variable's specification, bounds and
// flags, and the connection set of one of the reactor's multiports.
#pragma once
#include "declarations/assignments/program.h"
#include "models/reactor/vorta3.h"

namespace vorta3::reactor {

template <class E>
decl::Ref<QZ_RERISpecVarParamProp> spec(const decl::Ref<E>& variable) {
  return variable->*&QZ_Variable::SPEC;
}

template <class E>
decl::Ref<QZ_RealVarParamProp> lowerBound(const decl::Ref<E>& variable) {
  return variable->*&QZ_REALVARIABLE::LOWER;
}

template <class M>
decl::SetSource connections(M QZ_VORTA3::*multiport) {
  return (decl::member(multiport)->*&QZ_MULTIPORT_BaseType::ConnectionSet).set();
}

}  // namespace vorta3::reactor
