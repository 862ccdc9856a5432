// Assignments the port levels share.
#pragma once
#include <optional>

#include "types/arrays/arrays.h"
#include "types/references/global.h"
#include "types/variables/variable_types.h"

namespace vorta3 {

// Assigns 1/n to the element of every component of the set (n components), all with the same
// statement number. An empty set assigns nothing; a missing element is skipped.
void assignEvenFractions(QZ_ARRAY_S<QZ_MOLEFRACTION>& fractions, const VXValue& components, int b, int a,
                         int statement);

// Assigns a value to a flowsheet global; nothing when the reference leads to none.
void assignGlobal(QZ_Global<QZ_REALPARAMETER>& global, double x, int b, int a, int statement);

// The current value of a real flowsheet global, or nothing when the reference leads to none.
std::optional<double> globalValue(QZ_Global<QZ_REALPARAMETER>& global);

// Assigns a bound (the LOWER or UPPER facet of a variable) from a global's current value; nothing
// when the reference leads to none.
void assignBoundFromGlobal(QZ_RealVarParamProp& bound, QZ_Global<QZ_REALPARAMETER>& global, int b, int a,
                           int statement);

}  // namespace vorta3
