// Residual and derivative rows of the procedure engine. Row r belongs to the r-th output element in
// variable-list order. A residual is the output variable's value minus the value the routine computed.
// A derivative row is 1 for the output variable, then one value per input element that is a solver
// variable: minus the derivative of the computed value, from the routine where it returns derivatives
// and by forward differences otherwise. Both always move the host's position past their rows.
#include "procedures/procedure_rows.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "host/properties.h"
#include "host/values.h"
#include "procedures/procedure_engine.h"

template <class F>
void QZ_ProcedureEngine::WalkInputValues(F f) const {
  int dimension = 0;
  QZ_VarParamProp* const* var = m_variables;
  for (int i = 0; i < m_inputs; ++i) {
    if (!IsVariableArgument(i)) {
      f(static_cast<QZ_VarParamProp*>(nullptr), false);
      continue;
    }
    int64_t elements = 1;
    for (int k = 0; k < Rank(i); ++k) elements *= m_dimensions[dimension++];
    for (int64_t e = 0; e < elements; ++e, ++var) f(*var, (*var)->IsSolverVariable());
  }
}

int QZ_ProcedureEngine::ProcResiduals(double* residuals, int* position) {
  const int result = CallRoutine(QZ_ProcedureType::CallOutputs, true);
  if (result < 0) {
    *position += m_outputCount;
    return result;
  }
  QZ_VarParamProp* const* var = m_variables + m_inputVariableCount;
  const int64_t w = ArgumentOffset(m_inputs);
  for (int32_t r = 0; r < m_outputCount; ++r)
    residuals[(*position)++] = (*var++)->Real() - m_workArray[w + r];
  return result;
}

// The rows as the derivative buffer holds them. Each row takes exactly C column entries, the first C
// solver variables of the walk, so the block keeps the size the equations registered.
void QZ_ProcedureEngine::RowsFromBuffer(double* values, int* position) const {
  const int32_t columns = m_inputSolverVariableCount;
  for (int32_t r = 0; r < m_outputCount; ++r) {
    values[(*position)++] = 1.0;
    int64_t k = static_cast<int64_t>(r) * m_inputValueCount;
    int32_t c = 0;
    WalkInputValues([&](QZ_VarParamProp*, bool solver) {
      if (solver && c < columns) {
        values[(*position)++] = m_derivativeValues ? m_derivativeValues[k] : 0.0;
        ++c;
      }
      ++k;
    });
    for (; c < columns; ++c) values[(*position)++] = 0.0;
  }
}

int QZ_ProcedureEngine::ProcJacobian(double* values, int* position) {
  if (!Ready()) {
    *position += m_outputCount * (m_inputSolverVariableCount + 1);
    return kProcedureArgumentError;
  }
  if (!m_derivativeValues && m_inputValueCount > 0 && m_outputValueCount > 0) {
    const uint64_t n = static_cast<uint64_t>(m_inputValueCount) * static_cast<uint64_t>(m_outputValueCount);
    const size_t bytes = n > SIZE_MAX / sizeof(double) ? SIZE_MAX : n * sizeof(double);
    m_derivativeValues = static_cast<double*>(MyAllocate(bytes));
    // Rows served before anything filled the buffer are zeros, not whatever the allocator left.
    if (m_derivativeValues) std::memset(m_derivativeValues, 0, bytes);
  }
  const int result = CallRoutine(QZ_ProcedureType::CallDerivatives, true);
  if (result < 0 || DerivativesFromRoutine() || !m_derivativesStale) {
    RowsFromBuffer(values, position);
    return result;
  }
  return FiniteDifferences(values, position, result);
}

int QZ_ProcedureEngine::FiniteDifferences(double* values, int* position, int result) {
  using namespace qz_procedure_rows;
  const int32_t rows = m_outputCount;
  const int32_t columns = m_inputSolverVariableCount;
  const int64_t stride = static_cast<int64_t>(columns) + 1;
  const int start = *position;
  const int64_t outputWord = ArgumentOffset(m_inputs);
  if (!m_savedOutputs && rows > 0) m_savedOutputs = static_cast<double*>(MyAllocate(rows * sizeof(double)));
  if (rows > 0 && !m_savedOutputs) {
    RowsFromBuffer(values, position);
    return result < 0 ? result : kProcedureNoMemory;
  }
  for (int32_t r = 0; r < rows; ++r) m_savedOutputs[r] = m_workArray[outputWord + r];

  auto setColumn = [&](int32_t c, auto entry) {
    for (int32_t r = 0; r < rows; ++r) values[start + r * stride + 1 + c] = entry(r);
  };
  auto zero = [](int32_t) { return 0.0; };

  QZ_Value perturbed(0.0, 1040187392u);
  QZ_IncrementalUpdate* controller = UpdateController();
  bool failed = false;
  int32_t c = 0;
  m_inFiniteDifferences = true;
  WalkInputValues([&](QZ_VarParamProp* x, bool solver) {
    if (!solver || c >= columns) return;
    if (controller && !controller->IncludesVariable(x)) {
      setColumn(c++, zero);
      return;
    }
    const double base = x->Real();
    const Step step = FiniteDifferenceStep(base, LowerBound(x), UpperBound(x));
    if (step.h == 0.0) {
      setColumn(c++, zero);
      return;
    }
    if (x->IsDefaultAssignment()) {
      perturbed.ResetValue(step.t);
      x->Assign(&perturbed);
    } else {
      x->SetCurrentValue(step.t);
    }
    const int rc = CallRoutine(QZ_ProcedureType::CallOutputs, true);
    x->SetCurrentValue(base);
    if (rc < 0) {
      // No difference to take: the column is zero and the pass is not served again as valid.
      if (result >= 0) result = rc;
      failed = true;
      setColumn(c++, zero);
      return;
    }
    setColumn(
        c++, [&](int32_t r) { return ColumnEntry(m_workArray[outputWord + r] - m_savedOutputs[r], step.h); });
  });
  m_inFiniteDifferences = false;
  for (; c < columns; ++c) setColumn(c, zero);

  for (int32_t r = 0; r < rows; ++r) values[start + r * stride] = 1.0;
  *position = start + static_cast<int>(rows * stride);

  // Keep the rows just delivered, in the buffer's layout, for evaluations that make no call.
  if (m_derivativeValues) {
    for (int32_t r = 0; r < rows; ++r) {
      int64_t k = static_cast<int64_t>(r) * m_inputValueCount;
      int64_t p = start + r * stride + 1;
      int32_t found = 0;
      WalkInputValues([&](QZ_VarParamProp*, bool solver) {
        if (solver && found < columns) {
          m_derivativeValues[k] = values[p++];
          ++found;
        }
        ++k;
      });
    }
  }
  PackInputs();
  for (int32_t r = 0; r < rows; ++r) m_workArray[outputWord + r] = m_savedOutputs[r];
  m_derivativesStale = failed;
  return result;
}
