// What a stand-in routine receives, decoded. A routine knows its own signature (the types and ranks of
// its arguments, from its row in the library's table); with the dimension sizes and word offsets the
// caller hands over, that locates every value in the work array. A model (the placeholder, or a
// routine's own formulas) reads the inputs, writes the outputs and states derivatives through this
// view; the entry point then hands the derivatives over in the form of the routine's interface level.
#pragma once
#include <cstdint>
#include <string_view>
#include <vector>

#include "procedures/procedure_row.h"

namespace qz_routines {

class RoutineArguments;
using RoutineModel = void (*)(RoutineArguments& arguments);

// One routine of a library's table.
struct RoutineInfo {
  const char* name;
  int level;  // 1 and 2: fourteen arguments; 4: sixteen
  int inputs, outputs;
  const qz_procedure_row::Argument* arguments;  // inputs, then outputs
  RoutineModel model;
};

// Status values a routine leaves on failure.
inline constexpr int64_t kStatusNotANumber = -1;  // an input is not a number
inline constexpr int64_t kStatusMismatch = -2;    // the call does not fit the routine's signature

class RoutineArguments {
 public:
  // The routine's call mode: 0 outputs, 1 pre-call, 2 post-call, 4 outputs and derivatives.
  int64_t mode() const { return m_mode; }
  const RoutineInfo& routine() const { return m_info; }

  // Input values in argument order, array elements first index fastest; a text counts as one value.
  int64_t inputValues() const { return static_cast<int64_t>(m_values.size()); }
  bool isNumber(int64_t v) const { return m_numeric[v]; }
  double number(int64_t v) const { return m_values[v]; }  // integers converted
  std::string_view text(int64_t v) const { return m_texts[v]; }  // trailing blanks removed

  // Output elements in argument order, array elements first index fastest.
  int64_t outputValues() const { return static_cast<int64_t>(m_outputs.size()); }
  void setOutput(int64_t r, double value);

  // Derivatives, asked for in mode 4: d output r / d input value v.
  bool wantsDerivatives() const { return m_mode == 4; }
  void setDerivative(int64_t r, int64_t v, double value) { m_jacobian[r * inputValues() + v] = value; }
  double derivative(int64_t r, int64_t v) const { return m_jacobian[r * inputValues() + v]; }

  // Ends the call as a failure with this (negative) status.
  void fail(int64_t status) { *m_status = status; }

  // The host's real array (for a property routine, the component data of host/component_data.h);
  // null and 0 when the host gave none.
  const double* hostReals() const { return m_hostReals; }
  int64_t hostRealCount() const { return m_hostRealCount; }

  // Decodes the arguments of a call. False (with the status set) when the call does not fit.
  bool decode(double* work, const int64_t* inputDims, const int64_t* outputDims, const int64_t* inputOffsets,
              const int64_t* outputOffsets, int64_t mode, int64_t* status);
  void setHostReals(const double* reals, const int64_t* count) {
    m_hostReals = reals;
    m_hostRealCount = reals && count ? *count : 0;
  }

  explicit RoutineArguments(const RoutineInfo& info) : m_info(info) {}

 private:
  struct Cell {
    char* at;
    int type;
  };
  const RoutineInfo& m_info;
  int64_t m_mode = 0;
  int64_t* m_status = nullptr;
  const double* m_hostReals = nullptr;
  int64_t m_hostRealCount = 0;
  std::vector<double> m_values;
  std::vector<bool> m_numeric;
  std::vector<std::string_view> m_texts;
  std::vector<Cell> m_outputs;
  std::vector<double> m_jacobian;
};

// The entry points' work: decode, check, run the model, hand the derivatives over.
void run14(const RoutineInfo& info, double* work, int64_t* inputDims, int64_t* outputDims, int64_t* inputOffsets,
           int64_t* outputOffsets, int64_t* status, const double* hostReals, const int64_t* hostRealCount,
           double* derivatives, const int64_t* rows, const int64_t* columns, const int64_t* mode);
void run16(const RoutineInfo& info, const int64_t* mode, double* work, int64_t* inputDims, int64_t* outputDims,
           int64_t* inputOffsets, int64_t* outputOffsets, const int64_t* derivativeCount,
           const int64_t* derivativeRows, const int64_t* derivativeColumns, double* derivatives, int64_t* status);

}  // namespace qz_routines
