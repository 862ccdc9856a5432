// The routine call of the procedure engine. The call type decides whether the routine has to run:
// a repeated request of the type last made is skipped unless an input changed (or the host always
// calls, or the class has no inputs); a pre-call or post-call is skipped after one of its kind.
// Types 0 and 3 become 4 (outputs and derivatives) for a class whose routine returns derivatives, 0
// otherwise. The routine gets every argument by address, fourteen of them at interface levels 1 and
// 2 and sixteen at level 4, inside the component list's property-call bracket.
#include <cstring>

#include "host/components.h"
#include "procedures/procedure_engine.h"

int QZ_ProcedureEngine::CallRoutine(QZ_ProcedureType::CallType mode, bool flag) {
  using T = QZ_ProcedureType;
  if (!Ready()) return kProcedureArgumentError;

  switch (mode) {
    case T::CallPre:
      if (LastCall(T::CallPre)) return 0;
      if (m_routineDerivatives && m_derivativeCount > 0)
        std::memset(m_routineDerivatives, 0, m_derivativeCount * sizeof(double));
      m_callNeeded = true;
      break;
    case T::CallPost:
      if (LastCall(T::CallPost) || LastCall(T::CallNone)) return 0;
      m_callNeeded = true;
      break;
    case T::CallOutputs:
    case T::CallDerivatives:
    case T::CallOutputsAndDerivatives:
      if (mode != T::CallOutputsAndDerivatives)
        mode = DerivativesFromRoutine() ? T::CallOutputsAndDerivatives : T::CallOutputs;
      m_callNeeded = !(LastCall(mode) && !T::AlwaysCall() && m_inputs != 0);
      break;
    default:
      break;  // packing alone decides
  }

  PackInputs();
  if (!m_callNeeded) return 0;
  m_derivativesStale = true;
  if (PresetOutputs()) PresetOutputValues();

  int64_t status = 1;
  int64_t modeCopy = mode;
  int64_t integerCopy = m_passedInteger;
  const int level = m_description.row->level;
  int result = EnsureCompatibleDLLLoaded(level);
  if (result < 0) return result;

  QZ_COMPONENTLISTNAME* list = ComponentListName();
  if (list) list->BeginPropertiesCall();
  if (level == 4) {
    // The derivative pattern: every output element against every input value, rows and columns
    // from 1, built once and never longer than the host's derivative array.
    if (!m_derivativeRows && m_derivativeCount > 0) {
      const size_t bytes =
          m_derivativeCount > SIZE_MAX / sizeof(int64_t) ? SIZE_MAX : m_derivativeCount * sizeof(int64_t);
      m_derivativeRows = static_cast<int64_t*>(MyAllocate(bytes));
      m_derivativeColumns = static_cast<int64_t*>(MyAllocate(bytes));
      if (m_derivativeRows && m_derivativeColumns) {
        uint64_t k = 0;
        for (int64_t i = 0; i < m_outputValueCount && k < m_derivativeCount; ++i)
          for (int64_t j = 0; j < m_inputValueCount && k < m_derivativeCount; ++j, ++k) {
            m_derivativeRows[k] = i + 1;
            m_derivativeColumns[k] = j + 1;
          }
        for (; k < m_derivativeCount; ++k) m_derivativeRows[k] = m_derivativeColumns[k] = 0;
      } else {
        MyFree(m_derivativeRows);
        MyFree(m_derivativeColumns);
        m_derivativeRows = m_derivativeColumns = nullptr;
      }
      SetDerivativePattern(m_derivativeRows, m_derivativeColumns);
    }
    QZ_Routine16 routine = T::GetProcedure13Address(m_routine);
    if (!routine || (m_derivativeCount > 0 && !m_derivativeRows)) {
      status = tekmo::kStatusNotCalled;
    } else {
      int64_t scratch = 0;
      routine(&modeCopy, m_workArray, m_dimensions, m_workArray, m_dimensions + m_inputDimensionCount,
              ArgumentOffsetEntry(0), ArgumentOffsetEntry(m_inputs), &m_passedLong, m_passedReals,
              &integerCopy, reinterpret_cast<int64_t*>(&m_derivativeCount), m_derivativeRows,
              m_derivativeColumns, &scratch, m_routineDerivatives, &status);
    }
  } else {
    QZ_Routine14 routine = T::GetProcedureAddress(m_routine);
    if (!routine) {
      status = tekmo::kStatusNotCalled;
    } else {
      routine(m_workArray, m_dimensions, m_workArray, m_dimensions + m_inputDimensionCount,
              ArgumentOffsetEntry(0), ArgumentOffsetEntry(m_inputs), &status, &m_passedLong, m_passedReals,
              &integerCopy, m_routineDerivatives, &m_outputValueCount, &m_inputValueCount, &modeCopy);
    }
  }
  if (list) list->EndPropertiesCall();

  result = CheckIFailAndOutputs(status, mode, flag);
  if (result < 0) return result;
  if (LastCall(T::CallOutputs) || LastCall(T::CallOutputsAndDerivatives)) {
    if (WritesBackInputs() && !m_inFiniteDifferences) PostsetInputValues();
    if (LastCall(T::CallOutputsAndDerivatives)) NegateDerivatives();
  }
  return result;
}
