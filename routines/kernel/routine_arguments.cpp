/*
 * Turns a caller's raw work array into indexed input values and output cells, and carries a
 * routine call from entry to exit. decode flattens the arguments into parallel vectors, the model
 * reads those and writes its outputs straight back into the work array, and the run functions then
 * copy the Jacobian into the caller's layout. Decoding has to come first, because the counts they
 * check come from it.
 */
#include "routines/kernel/routine_arguments.h"

#include <cmath>
#include <cstring>

namespace qz_routines {

namespace {

constexpr int64_t kField = 40;  // characters of a text value

// Elements of an argument: the product of its next `rank` dimension sizes.
int64_t elementsOf(const qz_procedure_row::Argument& a, const int64_t*& sizes) {
  // Advances the caller's size pointer by the rank, so arguments must be visited in order. Rank 0
  // gives one element; a size of zero or less gives none.
  int64_t n = 1;
  for (int k = 0; k < a.rank; ++k, ++sizes) n *= *sizes > 0 ? *sizes : 0;
  return n;
}

// Stops at the first NUL or after 40 characters, then drops trailing blanks. The view points into
// the work array and copies nothing.
std::string_view trimmed(const char* field) {
  size_t n = 0;
  while (n < static_cast<size_t>(kField) && field[n] != '\0') ++n;
  while (n > 0 && field[n - 1] == ' ') --n;
  return {field, n};
}

}  // namespace

// Every type but 4 is stored as a 64-bit integer, rounded half away from zero: 2.5 becomes 3.
void RoutineArguments::setOutput(int64_t r, double value) {
  const Cell& cell = m_outputs[r];
  if (cell.type == 4) {
    std::memcpy(cell.at, &value, sizeof value);
  } else {
    const int64_t whole = std::llround(value);
    std::memcpy(cell.at, &whole, sizeof whole);
  }
}

bool RoutineArguments::decode(double* work, const int64_t* inputDims, const int64_t* outputDims,
                              const int64_t* inputOffsets, const int64_t* outputOffsets, int64_t mode,
                              int64_t* status) {
  m_mode = mode;
  m_status = status;
  // The first argument starts at word 0, so its offset is the caller's index base.
  const int64_t base = m_info.inputs > 0 ? inputOffsets[0] : outputOffsets[0];
  char* bytes = reinterpret_cast<char*>(work);

  const int64_t* sizes = inputDims;
  for (int i = 0; i < m_info.inputs; ++i) {
    const auto& a = m_info.arguments[i];
    const int64_t n = elementsOf(a, sizes);
    // Offsets count 8-byte words: with offsets 1 and 4, the second argument starts at byte 8 * (4
    // - 1) = 24.
    const char* first = bytes + 8 * (inputOffsets[i] - base);
    for (int64_t e = 0; e < n; ++e) {
      double value = 0.0;
      bool numeric = true;
      std::string_view text;
      if (a.typeCode == 5) {
        numeric = false;
        text = trimmed(first + kField * e);
      } else if (a.typeCode == 4) {
        std::memcpy(&value, first + 8 * e, sizeof value);
        if (!std::isfinite(value)) {
          *status = kStatusNotANumber;
          return false;
        }
      } else {
        int64_t whole;
        std::memcpy(&whole, first + 8 * e, sizeof whole);
        value = static_cast<double>(whole);
      }
      // Each element adds one entry to all three vectors, whatever its type, so one index v serves
      // them all.
      m_values.push_back(value);
      m_numeric.push_back(numeric);
      m_texts.push_back(text);
    }
  }

  sizes = outputDims;
  for (int k = 0; k < m_info.outputs; ++k) {
    const auto& a = m_info.arguments[m_info.inputs + k];
    const int64_t n = elementsOf(a, sizes);
    char* first = bytes + 8 * (outputOffsets[k] - base);
    for (int64_t e = 0; e < n; ++e) m_outputs.push_back({first + 8 * e, a.typeCode});
  }
  // Entries the model never sets, such as those of text inputs, stay zero.
  if (wantsDerivatives()) m_jacobian.assign(static_cast<size_t>(outputValues() * inputValues()), 0.0);
  return true;
}

void run14(const RoutineInfo& info, double* work, int64_t* inputDims, int64_t* outputDims, int64_t* inputOffsets,
           int64_t* outputOffsets, int64_t* status, const double* hostReals, const int64_t* hostRealCount,
           double* derivatives, const int64_t* rows, const int64_t* columns, const int64_t* mode) {
  RoutineArguments a(info);
  if (!a.decode(work, inputDims, outputDims, inputOffsets, outputOffsets, *mode, status)) return;
  a.setHostReals(hostReals, hostRealCount);
  // The caller's matrix must have exactly this shape, as it is filled densely below, one output's
  // row after another.
  if (*rows != a.outputValues() || *columns != a.inputValues()) {
    *status = kStatusMismatch;
    return;
  }
  info.model(a);
  if (!a.wantsDerivatives() || !derivatives) return;
  for (int64_t r = 0; r < a.outputValues(); ++r)
    for (int64_t v = 0; v < a.inputValues(); ++v) derivatives[r * a.inputValues() + v] = a.derivative(r, v);
}

void run16(const RoutineInfo& info, const int64_t* mode, double* work, int64_t* inputDims, int64_t* outputDims,
           int64_t* inputOffsets, int64_t* outputOffsets, const int64_t* derivativeCount,
           const int64_t* derivativeRows, const int64_t* derivativeColumns, double* derivatives, int64_t* status) {
  RoutineArguments a(info);
  if (!a.decode(work, inputDims, outputDims, inputOffsets, outputOffsets, *mode, status)) return;
  const int64_t count = *derivativeCount;
  if (a.wantsDerivatives() && count > 0 && (!derivatives || !derivativeRows || !derivativeColumns)) {
    *status = kStatusMismatch;
    return;
  }
  info.model(a);
  if (!a.wantsDerivatives()) return;
  for (int64_t k = 0; k < count; ++k) {
    // Requested positions are one-based: row 2, column 3 reads output 1, input 2. A position
    // outside the matrix yields 0 and does not fail the call.
    const int64_t r = derivativeRows[k] - 1, v = derivativeColumns[k] - 1;
    const bool inside = r >= 0 && r < a.outputValues() && v >= 0 && v < a.inputValues();
    derivatives[k] = inside ? a.derivative(r, v) : 0.0;
  }
}

}  // namespace qz_routines
