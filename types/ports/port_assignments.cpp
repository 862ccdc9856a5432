/*
 * Writes real values to fractions, globals and bounds, each wrapped in a QZ_Value that carries the
 * caller's b, a and statement. Globals are reached through one checked cast, so a link that is
 * null or of another type leaves the destination unassigned.
 */
#include "types/ports/port_assignments.h"

namespace vorta3 {

namespace {
QZ_REALPARAMETER* target(QZ_Global<QZ_REALPARAMETER>& global) {
  return dynamic_cast<QZ_REALPARAMETER*>(global.GlobalLink());
}
}  // namespace

// With four components and one element missing, the other three still get 0.25 each and sum to
// 0.75.
void assignEvenFractions(QZ_ARRAY_S<QZ_MOLEFRACTION>& fractions, const VXValue& components, int b, int a,
                         int statement) {
  QZ_StringSetIter c(components);
  while (c.Next()) {
    // The division happens only for a component, so an empty set divides by nothing.
    QZ_Value value(1.0 / c.Elements(), static_cast<unsigned>(b), static_cast<unsigned>(a), statement);
    if (QZ_MOLEFRACTION* z = fractions.FindElement(*c)) z->Assign(&value);
  }
}

void assignGlobal(QZ_Global<QZ_REALPARAMETER>& global, double x, int b, int a, int statement) {
  QZ_Value value(x, static_cast<unsigned>(b), static_cast<unsigned>(a), statement);
  if (QZ_REALPARAMETER* g = target(global)) g->Assign(&value);
}

std::optional<double> globalValue(QZ_Global<QZ_REALPARAMETER>& global) {
  if (QZ_REALPARAMETER* g = target(global)) return g->Real();
  return std::nullopt;
}

void assignBoundFromGlobal(QZ_RealVarParamProp& bound, QZ_Global<QZ_REALPARAMETER>& global, int b, int a,
                           int statement) {
  // Tests presence, not the number: a global of 0.0 is still assigned to the bound.
  if (const std::optional<double> x = globalValue(global)) {
    QZ_Value value(*x, static_cast<unsigned>(b), static_cast<unsigned>(a), statement);
    bound.Assign(&value);
  }
}

}  // namespace vorta3
