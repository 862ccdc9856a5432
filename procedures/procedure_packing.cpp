// Packing of the procedure engine: before a call every input goes into its words of the work array,
// from the constant table or from the variable list, and a value that differs from what its word holds
// raises m_callNeeded. A call whose inputs did not change can then be skipped. Integers are packed as
// 64-bit words, reals as doubles (compared as IEEE values: NaN always differs, -0.0 equals 0.0), texts
// as 40-character fields and arrays by the host's array packers.
#include "procedures/procedure_engine.h"

void QZ_ProcedureEngine::PackInputs() {
  m_dimensionCursor = 0;
  m_argumentIndex = 0;
  m_variableCursor = m_variables;
  while (m_argumentIndex < m_inputs) {
    const int i = m_argumentIndex;
    switch (TypeCode(i)) {
      case 2:
      case 3:
        IsVariableArgument(i) ? PackIntegerVariable() : PackIntegerValue(ConstantInteger(i));
        break;
      case 4:
        IsVariableArgument(i) ? PackRealVariable() : PackRealValue(ConstantReal(i));
        break;
      case 5:
        IsVariableArgument(i) ? PackStringVariable() : PackStringValue(ConstantString(i));
        break;
      default:
        ++m_argumentIndex;  // no class has another code; step over it all the same
        break;
    }
  }
}

bool QZ_ProcedureEngine::PackIntegerValue(int value) {
  const int i = m_argumentIndex++;
  const int64_t w = ArgumentOffset(i);
  const int64_t wide = value;
  if (IntegerWord(w) != wide) {
    SetIntegerWord(w, wide);
    m_callNeeded = true;
  }
  return m_callNeeded;
}

bool QZ_ProcedureEngine::PackRealValue(double value) {
  const int i = m_argumentIndex++;
  double& word = m_workArray[ArgumentOffset(i)];
  if (!(word == value)) {
    word = value;
    m_callNeeded = true;
  }
  return m_callNeeded;
}

bool QZ_ProcedureEngine::PackStringValue(const char* text) {
  const int i = m_argumentIndex++;
  return PackStr(TextWord(ArgumentOffset(i)), text);
}

bool QZ_ProcedureEngine::PackIntegerVariable() {
  const int rank = Rank(m_argumentIndex);
  if (rank == 0) return PackIntegerValue((*m_variableCursor++)->Integer());
  const int i = m_argumentIndex++;
  const bool changed = PackIntegerArray(reinterpret_cast<int64_t*>(m_workArray + ArgumentOffset(i)), rank,
                                        m_dimensions + m_dimensionCursor);
  m_dimensionCursor += rank;
  return changed;
}

bool QZ_ProcedureEngine::PackRealVariable() {
  const int rank = Rank(m_argumentIndex);
  if (rank == 0) return PackRealValue((*m_variableCursor++)->Real());
  const int i = m_argumentIndex++;
  const bool changed = PackRealArray(m_workArray + ArgumentOffset(i), rank, m_dimensions + m_dimensionCursor);
  m_dimensionCursor += rank;
  return changed;
}

bool QZ_ProcedureEngine::PackStringVariable() {
  const int rank = Rank(m_argumentIndex);
  if (rank == 0) return PackStringValue((*m_variableCursor++)->String());
  const int i = m_argumentIndex++;
  const bool changed = PackStringArray(TextWord(ArgumentOffset(i)), rank, m_dimensions + m_dimensionCursor);
  m_dimensionCursor += rank;
  return changed;
}

// Continues from where PackInputs left the variable cursor: on the first output element.
void QZ_ProcedureEngine::PresetOutputValues() {
  const int64_t w = ArgumentOffset(m_inputs);
  for (int32_t n = 0; n < m_outputCount; ++n) m_workArray[w + n] = (*m_variableCursor++)->Real();
}
