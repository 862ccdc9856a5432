// The starting values of the eight driving-force coefficients that the power-law and GLHHW reaction
// parameters hold alike: one table (power_law/powerlawrxnparam_assignments.def) for both types.
#pragma once
#include "declarations/assignments/program.h"

namespace rates {

// Four statements per coefficient from its first number on: the value, specification code 4
// (QZ_SPEC_FIXED), lower bound -1e15, upper bound 1e15.
template <class S>
void drivingForceCoefficients(decl::AssignmentProgram& p) {
  const auto coefficient = [&p](int first, const decl::Ref<QZ_REALVARIABLE>& v, double value) {
    p.assign(first, v, decl::val::real(value));
    p.assign(first + 1, v->*&QZ_Variable::SPEC, decl::val::spec(QZ_SPEC_FIXED));
    p.assign(first + 2, v->*&QZ_REALVARIABLE::LOWER, decl::val::real(-1e15));
    p.assign(first + 3, v->*&QZ_REALVARIABLE::UPPER, decl::val::real(1e15));
  };
#define COEFFICIENT(first, name, value) coefficient(first, decl::member(&S::name), value);
#include "models/reactions/power_law/powerlawrxnparam_assignments.def"
#undef COEFFICIENT
}

}  // namespace rates
