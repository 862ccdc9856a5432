/*
 * Puts a test tank on the equation declarations. Registration ties the members to their property
 * names, SetDims gives the arrays their index sets, and SetUpEquations and JacPattern then both
 * run over the one program held by program(). They also share m_groupBase, so the pattern must
 * come from the same program as the equations. A test has to store its program first, because both
 * dereference a pointer that starts null.
 */
#include "tests/equations/dsl_model.h"

namespace dsltest {

Tank::Tank(bool withProperties, QZ_Container* container) : LibraryType(container) {
  if (withProperties) RegisterProperties();
}

void Tank::RegisterProperties() {
  RegisterBaseProperties();
  QZ_Container* c = RegistrationContainer();
  VALIDPHASES.AddProperty(c, "VALIDPHASES", nullptr, 0, false);
  T.AddProperty(c, "T", nullptr, 0, false);
  P.AddProperty(c, "P", nullptr, 0, false);
  F_IN.AddProperty(c, "F_IN", nullptr, 0, false);
  F_MAX.AddProperty(c, "F_MAX", nullptr, 0, false);
  FV_OUT.AddProperty(c, "FV_OUT", nullptr, 0, false);
  FL_OUT.AddProperty(c, "FL_OUT", nullptr, 0, false);
  FV_OVER.AddProperty(c, "FV_OVER", nullptr, 0, false);
  VF_OUT.AddProperty(c, "VF_OUT", nullptr, 0, false);
  P_MIN.AddProperty(c, "P_MIN", nullptr, 0, false);
  P_MAX.AddProperty(c, "P_MAX", nullptr, 0, false);
  DEL_PL.AddProperty(c, "DEL_PL", nullptr, 0, false);
  DEL_PU.AddProperty(c, "DEL_PU", nullptr, 0, false);
  QCUM.AddProperty(c, "QCUM", nullptr, 0, false);
  QCOOLCUM.AddProperty(c, "QCOOLCUM", nullptr, 0, false);
  SOLMODE.AddProperty(c, "SOLMODE", nullptr, 0, false);
  NEQ.AddProperty(c, "NEQ", nullptr, 0, false);
  AVSET.AddProperty(c, "AVSET", nullptr, 0, false);
  AV.AddProperty(c, "AV", nullptr, 0, false);
  Z.AddProperty(c, "Z", nullptr, 0, false);
  QZ_PVAP_SET1.AddProperty(c, "QZ_PVAP_SET1", nullptr, 0, false);
  PVAP.AddProperty(c, "PVAP", nullptr, 0, false);
  CONNS.AddProperty(c, "CONNS", nullptr, 0, false);
  FC.AddProperty(c, "FC", nullptr, 0, false);
  PHASEKEY.AddProperty(c, "PHASEKEY", nullptr, 0, false);
  CFG.AddProperty(c, "CFG", nullptr, 0, false);
}

// Elements exist per index, so each array gets its own set here before the base class does its
// part of the sizing.
void Tank::SetDims() {
  AV.SetDim(*AVSET);
  Z.SetDim(*ComponentList);
  PVAP.SetDim(QZ_PVAP_SET1);
  FC.SetDim(*CONNS);
  QZ_GENERICMODEL::SetDims();
}

// Returns the static pointer by reference so that a test can assign it; all tanks share the one
// slot.
decl::Program*& Tank::program() {
  static decl::Program* p = nullptr;
  return p;
}

int Tank::SetUpEquations() {
  // The base call is an argument, so the base equations are set up before the declared ones.
  return decl::setUpEquations(*this, QZ_GENERICMODEL::SetUpEquations(), *program(), m_pOwner, m_groupBase,
                              m_ownEqnCount);
}

int Tank::JacPattern(int64_t*& p, int64_t*& q, QZ_EquationType** r) {
  // The base pattern goes in as a callback that captures p and q by reference, so both sides
  // advance the same cursors.
  return decl::jacPattern(
      *this, p, q, [&] { return QZ_GENERICMODEL::JacPattern(p, q, r); }, *program(), m_groupBase,
      m_nPatternEntries);
}

}  // namespace dsltest
