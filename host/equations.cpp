#include "host/equations.h"

#include "host/recorder.h"

void tekmo::ModelEquationsDeleter::operator()(ModelEquations* p) const { delete p; }

tekmo::ModelEquations& QZ_ModelType::Equations() {
  if (!m_equations) m_equations.reset(new tekmo::ModelEquations);
  return *m_equations;
}

void QZ_ModelType::SetGroupLimits(int) {}
void QZ_ModelType::AddNonZero(QZ_VarParam&) {}
void QZ_ModelType::AddNonZero(QZ_SetIter&) {}
void QZ_ModelType::AddConditional() {}
int QZ_ModelType::SetLocalEqnCount(int total) { return total; }
void QZ_ModelType::AddEquation(const char*, int& count, int) { ++count; }
void QZ_ModelType::AddEquation(QZ_EquationType*, int& count, int) { ++count; }

void QZ_ModelExtensionsImpl::ResetExpressions() {}
void QZ_ModelExtensionsImpl::AddOp(EOp, int) {}
void QZ_ModelExtensionsImpl::AddTerm(QZ_VarParam&, int64_t*& p, int64_t*& q, int) { ++p, ++q; }
void QZ_ModelExtensionsImpl::AddTerm(const QZ_SetValue&, int) {}
void QZ_ModelExtensionsImpl::AddTerm(const char*, int) {}
void QZ_ModelExtensionsImpl::AddTerm(double, int) {}
void QZ_ModelExtensionsImpl::AddTerm(int, int) {}
void QZ_ModelExtensionsImpl::AddTerm(QZ_SpecType, int) {}
void QZ_ModelExtensionsImpl::AddTerm(QZ_IntegerSetIter&, int64_t*& p, int64_t*& q, int) { ++p, ++q; }
void QZ_ModelExtensionsImpl::AddTerm(QZ_StringSetIter&, int64_t*& p, int64_t*& q, int) { ++p, ++q; }
void QZ_ModelExtensionsImpl::AddCondExpress(int, const char*, int) {}
void QZ_ModelExtensionsImpl::EndCondExpress(int) {}
void QZ_ModelExtensionsImpl::AddProcExpression(QZ_ProcedureType*, int, int, const char*) {}
void QZ_ModelExtensionsImpl::addProcCall(QZ_ProcedureType*, int) {}
