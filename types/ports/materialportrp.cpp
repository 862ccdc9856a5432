#include "types/ports/materialportrp.h"

QZ_MATERIALPORTRP::QZ_MATERIALPORTRP(bool withProperties, QZ_Container* container) : LibraryType(container) {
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
  POLSITESEG.SetDim(SEGMENTS, SITES, SITESEGATTS);
  CATSCALAR.SetDim(CATATTS);
  CATSITE.SetDim(SITES, CATSITEATTS);
  W.SetDim(RSET);
  BaseType::SetDims();
}

// The base's assignments one level down (a - 1), then the own ones with this level's a; the result
// is the base's.
qz_long QZ_MATERIALPORTRP::ExecuteAssignments(int a, int b) {
  const qz_long result = BaseType::ExecuteAssignments(a - 1, b);
  // W may fall below the variable type's bound of 0, to -1 (an integer value).
  QZ_IntegerSetIter i(RSET.fv());
  while (i.Next()) {
    QZ_Value lower(-1, static_cast<unsigned>(b), static_cast<unsigned>(a), 1);
    if (QZ_POS_LARGE* w = W.FindElement(*i)) w->LOWER.Assign(&lower);
  }
  return result;
}

int QZ_MATERIALPORTRP::SetUpEquations() {
  return m_equations.SetUpEquations(*this, BaseType::SetUpEquations(), m_pOwner);
}

int QZ_MATERIALPORTRP::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  return m_equations.JacPattern(*this, p, q, [&] { return BaseType::JacPattern(p, q, r); });
}
