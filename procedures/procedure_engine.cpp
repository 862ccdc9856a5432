// Construction of the procedure engine and the hooks a class's row decides.
#include "procedures/procedure_engine.h"

// The row fixes the index ranges: with 8 inputs and 2 outputs m_arguments is 10, so inputs are
// arguments 0 to 7 and outputs 8 and 9.
QZ_ProcedureEngine::QZ_ProcedureEngine(const QZ_ProcedureDescription& description,
                                       const QZ_ProcedureArrays& arrays, QZ_COMPONENTLISTNAME* list)
    : m_description(description),
      m_inputs(description.row->inputs),
      m_arguments(description.row->inputs + description.row->outputs),
      m_componentList(list),
      m_dimensions(arrays.dimensions),
      m_argumentOffsets(arrays.argumentOffsets),
      m_isVariable(arrays.isVariable),
      m_constants(arrays.constants),
      m_argumentElements(arrays.argumentElements) {
  m_hostFlag = false;
}

// Frees only the engine's own buffers; the count-sized arrays are members of the derived class and
// the component list stays the caller's.
QZ_ProcedureEngine::~QZ_ProcedureEngine() {
  MyFree(m_savedOutputs);
  if (m_derivativeRows) MyFree(m_derivativeRows);
  if (m_derivativeColumns) MyFree(m_derivativeColumns);
}

QZ_COMPONENTLISTNAME* QZ_ProcedureEngine::ComponentListName() const {
  return Owns(qz_procedure_row::kList) ? m_componentList : QZ_ProcedureType::ComponentListName();
}

// With the hook, the result is CallRoutine's, so 0 can also mean that no call was needed.
int QZ_ProcedureEngine::Precall(bool flag) {
  return Owns(qz_procedure_row::kPrecall) ? CallRoutine(QZ_ProcedureType::CallPre, flag)
                                          : QZ_ProcedureType::Precall(flag);
}

int QZ_ProcedureEngine::Postcall(bool flag) {
  return Owns(qz_procedure_row::kPostcall) ? CallRoutine(QZ_ProcedureType::CallPost, flag)
                                           : QZ_ProcedureType::Postcall(flag);
}

// Only the row's hook bit counts here; a class whose derivatives are announced by the host's
// ReturnsDerivatives alone takes the host's path.
void QZ_ProcedureEngine::CreateDerivatives() {
  if (Owns(qz_procedure_row::kDerivatives))
    HandleDerivatives(false);
  else
    QZ_ProcedureType::CreateDerivatives();
}

// Tests the same bit as CreateDerivatives, so both steps stay on one path; true selects negation.
void QZ_ProcedureEngine::NegateDerivatives() {
  if (Owns(qz_procedure_row::kDerivatives))
    HandleDerivatives(true);
  else
    QZ_ProcedureType::NegateDerivatives();
}
