/*
 * Sizes the polymer attribute arrays by their index sets and lowers the bound of W, on top of the
 * base port's dimensions and assignments. RSET both sizes W and drives the loop over its bounds,
 * so the two places must name the same set.
 */
#include "types/ports/materialportrp.h"

#include "types/ports/port_assignments.h"

QZ_MATERIALPORTRP::QZ_MATERIALPORTRP(bool withProperties, QZ_Container* container)
    : EquationlessType(container) {
  if (withProperties) RegisterProperties();
}

void QZ_MATERIALPORTRP::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* const container = RegistrationContainer();
#define MATERIALPORTRP_PROPERTY VORTA3_PORT_REGISTRATION
#include "types/ports/port_properties.def"
}

void QZ_MATERIALPORTRP::SetDims() {
  POLSCALAR.SetDim(ATTS);
  POLSEG.SetDim(SEGMENTS, SEGATTS);
  POLSITE.SetDim(SITES, SITEATTS);
  // The order of the sets fixes the order of the indexes: segment first, then site, then
  // attribute.
  POLSITESEG.SetDim(SEGMENTS, SITES, SITESEGATTS);
  CATSCALAR.SetDim(CATATTS);
  CATSITE.SetDim(SITES, CATSITEATTS);
  W.SetDim(RSET);
  BaseType::SetDims();
}

namespace {
const decl::AssignmentProgram& materialportrpAssignments() {
  using P = QZ_MATERIALPORTRP;
  static const decl::AssignmentProgram program = [] {
    using namespace decl;
    AssignmentProgram p;
    // W may fall below the variable type's bound of 0, to -1 (an integer value).
    const IntIndex i = p.intIndex();
    // With RSET holding 1 and 2, W(1) and W(2) both get -1 under assignment 1; an empty RSET sets
    // no bound.
    p.loop(over(i, member(&P::RSET).set()),
           [&] { p.assign(1, self<P>().at(&P::W, i)->*&QZ_REALVARIABLE::LOWER, val::integer(-1)); });
    return p;
  }();
  return program;
}
}  // namespace

qz_long QZ_MATERIALPORTRP::ExecuteAssignments(int a, int b) {
  return vorta3::portAssignments(*this, BaseType::ExecuteAssignments(a - 1, b), materialportrpAssignments(),
                                 a, b);
}
