// Routines of the test process for the procedure classes of call_procedures.def: each records what it
// was handed and does what the current script says, so a test can see every call the template makes.
//   ct_divide  a / b; in mode 4 also d/da = 1/b, d/db = -a/b^2
//   ct_power   (sixteen arguments) c^e; in mode 4 also d/dc, d/de and 0 for the third input, in the
//              order of the pattern it was handed (or, on request, of the pattern reversed)
//   ct_count   the number of calls so far
//   ct_sum     the script's output values; in mode 4 the derivatives 1, 2, 3, ... in row order
// Every routine first applies the script's edits to its input words and leaves the script's status.
#pragma once
#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "host/routines.h"
#include "tests/procedures/procedure_fixtures.h"

namespace calltest {

using namespace proctest;

#define QZ_PROCEDURE QZ_PROCEDURE_CLASS
#include "tests/procedures/call_procedures.def"
#undef QZ_PROCEDURE
#define QZ_PROCEDURE(NAME, ...) using NAME = QZProc_##NAME;
#include "tests/procedures/call_procedures.def"
#undef QZ_PROCEDURE

// What one call handed over.
struct RoutineCall {
  int64_t mode = -1;
  int64_t statusOnEntry = 0;
  double* inputs = nullptr;
  double* outputs = nullptr;
  int64_t* inputDims = nullptr;
  int64_t* outputDims = nullptr;
  int64_t* inputOffsets = nullptr;
  int64_t* outputOffsets = nullptr;
  int64_t* rows = nullptr;  // fourteen arguments: the output value count; sixteen: the pattern
  int64_t* columns = nullptr;
  int64_t* count = nullptr;  // sixteen arguments: the derivative count
  double* derivatives = nullptr;
  double firstInput = 0.0;       // the first input word as the routine found it
  double firstDerivative = 0.0;  // the first entry of the derivative array as the routine found it
};

struct Script {
  std::vector<RoutineCall> calls;
  int64_t status = 1;                                 // left in the status; 1 leaves it alone
  int failCall = -1;                                  // this call (from 0) leaves the status -5
  bool countedEdits = false;                          // real edits add the number of calls so far
  bool reversePattern = false;                        // ct_power lists its derivatives backwards
  std::vector<double> outputs;                        // ct_sum's output words
  std::vector<std::pair<int64_t, double>> realEdits;  // (input word, value) the routine writes
  std::vector<std::pair<int64_t, int64_t>> integerEdits;
  std::vector<std::pair<int64_t, std::string>> textEdits;  // 40-character fields, padded with NULs
};

inline Script& script() {
  static Script s;
  return s;
}

inline int64_t modeOf(size_t call) { return script().calls.at(call).mode; }

namespace detail {

// The input words are found through the input offsets; the first argument starts at word 0.
inline double* wordOf(double* work, const int64_t* inputOffsets, int64_t k, int64_t base) {
  return work + inputOffsets[k] - base;
}

inline void edit(double* work) {
  char* bytes = reinterpret_cast<char*>(work);
  const double bump = script().countedEdits ? static_cast<double>(script().calls.size()) : 0.0;
  for (auto [w, x] : script().realEdits) {
    const double value = x + bump;
    std::memcpy(bytes + 8 * w, &value, 8);
  }
  for (auto [w, n] : script().integerEdits) std::memcpy(bytes + 8 * w, &n, 8);
  for (const auto& [w, text] : script().textEdits) {
    char field[40] = {};
    std::memcpy(field, text.data(), std::min<size_t>(text.size(), 40));
    std::memcpy(bytes + 8 * w, field, 40);
  }
}

inline RoutineCall& record14(double* in, int64_t* inDims, double* out, int64_t* outDims, int64_t* inOffsets,
                             int64_t* outOffsets, int64_t* status, double* derivatives, int64_t* rows,
                             int64_t* columns, int64_t* mode) {
  RoutineCall c;
  c.mode = *mode;
  c.statusOnEntry = *status;
  c.inputs = in;
  c.outputs = out;
  c.inputDims = inDims;
  c.outputDims = outDims;
  c.inputOffsets = inOffsets;
  c.outputOffsets = outOffsets;
  c.rows = rows;
  c.columns = columns;
  c.derivatives = derivatives;
  c.firstInput = in[0];
  c.firstDerivative = derivatives ? derivatives[0] : 0.0;
  const bool fail = static_cast<int>(script().calls.size()) == script().failCall;
  edit(in);
  script().calls.push_back(c);
  if (script().status != 1) *status = script().status;
  if (fail) *status = -5;
  return script().calls.back();
}

}  // namespace detail

inline void ct_divide(double* in, int64_t* inDims, double* out, int64_t* outDims, int64_t* inOffsets,
                      int64_t* outOffsets, int64_t* status, int64_t*, double*, int64_t*, double* derivatives,
                      int64_t* rows, int64_t* columns, int64_t* mode) {
  detail::record14(in, inDims, out, outDims, inOffsets, outOffsets, status, derivatives, rows, columns, mode);
  const int64_t base = inOffsets[0];
  const double a = *detail::wordOf(in, inOffsets, 0, base), b = *detail::wordOf(in, inOffsets, 1, base);
  out[outOffsets[0] - base] = a / b;
  if (*mode == 4 && derivatives) {
    derivatives[0] = 1.0 / b;
    derivatives[1] = -a / (b * b);
  }
}

inline void ct_count(double* in, int64_t* inDims, double* out, int64_t* outDims, int64_t* inOffsets,
                     int64_t* outOffsets, int64_t* status, int64_t*, double*, int64_t*, double* derivatives,
                     int64_t* rows, int64_t* columns, int64_t* mode) {
  detail::record14(in, inDims, out, outDims, inOffsets, outOffsets, status, derivatives, rows, columns, mode);
  out[0] = static_cast<double>(script().calls.size());
}

inline void ct_sum(double* in, int64_t* inDims, double* out, int64_t* outDims, int64_t* inOffsets,
                   int64_t* outOffsets, int64_t* status, int64_t*, double*, int64_t*, double* derivatives,
                   int64_t* rows, int64_t* columns, int64_t* mode) {
  detail::record14(in, inDims, out, outDims, inOffsets, outOffsets, status, derivatives, rows, columns, mode);
  const int64_t base = inOffsets[0];
  for (size_t k = 0; k < script().outputs.size(); ++k)
    out[outOffsets[0] - base + static_cast<int64_t>(k)] = script().outputs[k];
  if (*mode == 4 && derivatives)
    for (int64_t k = 0; k < *rows * *columns; ++k) derivatives[k] = 1.0 + static_cast<double>(k);
}

inline void ct_power(int64_t* mode, double* in, int64_t* inDims, double* out, int64_t* outDims,
                     int64_t* inOffsets, int64_t* outOffsets, int64_t*, double*, int64_t*, int64_t* count,
                     int64_t* rows, int64_t* columns, int64_t*, double* derivatives, int64_t* status) {
  RoutineCall& c = detail::record14(in, inDims, out, outDims, inOffsets, outOffsets, status, derivatives,
                                    rows, columns, mode);
  c.count = count;
  if (*status != 1) return;
  const int64_t base = inOffsets[0];
  const double x = in[inOffsets[0] - base], e = in[inOffsets[1] - base];
  const double y = std::pow(x, e);
  out[outOffsets[0] - base] = y;
  if (*mode != 4) return;
  const double d[3] = {e * std::pow(x, e - 1), y * std::log(x), 0.0};
  if (script().reversePattern) {
    std::reverse(rows, rows + *count);
    std::reverse(columns, columns + *count);
  }
  for (int64_t k = 0; k < *count; ++k) derivatives[k] = d[columns[k] - 1];
}

inline void registerRoutines() {
  tekmo::registerRoutine("CallTest", "ct_divide", &ct_divide, 1);
  tekmo::registerRoutine("CallTest", "ct_count", &ct_count, 2);
  tekmo::registerRoutine("CallTest", "ct_sum", &ct_sum);
  tekmo::registerRoutine("CallTest", "ct_power", &ct_power);
}

// Real properties of the test that answer as solver variables (the host's parameters do not).
class SolverInteger : public QZ_INTEGERPARAMETER {
 public:
  SolverInteger() : QZ_INTEGERPARAMETER(true) {}
  bool IsSolverVariable() const override { return true; }
};
class SolverText : public QZ_STRINGPARAMETER {
 public:
  SolverText() : QZ_STRINGPARAMETER(true) {}
  bool IsSolverVariable() const override { return true; }
};

// An update controller that excludes chosen variables and counts the notifications.
class Controller : public QZ_IncrementalUpdate {
 public:
  std::vector<QZ_VarParamProp*> excluded;
  std::vector<QZ_VarParamProp*> notified;
  bool IncludesVariable(QZ_VarParamProp* v) override {
    return std::find(excluded.begin(), excluded.end(), v) == excluded.end();
  }
  int NotifyValueChange(QZ_VarParamProp* v, int) override {
    notified.push_back(v);
    return 0;
  }
};

class CallTest : public ProcedureTest {
 protected:
  void SetUp() override {
    ProcedureTest::SetUp();
    script() = {};
    registerRoutines();
  }
  void TearDown() override {
    tekmo::clearRegisteredRoutines();
    tekmo::procedureHostAnswers() = {};
    tekmo::setUpdateController(nullptr);
    script() = {};
    ProcedureTest::TearDown();
  }
};

inline void set(QZ_VarParamProp* v, double x) { v->SetCurrentValue(x); }

// A calling model with the operands of a division, A = 3 and B = 4, and its result Y, as most call
// tests use them: `Division d; auto& [m, a, b, y] = d;`.
struct Division {
  Division() {
    set(a, 3.0);
    set(b, 4.0);
  }
  Caller m;
  QZ_REALVARIABLE* a = m.var("A");
  QZ_REALVARIABLE* b = m.var("B");
  QZ_REALVARIABLE* y = m.var("Y");
};

}  // namespace calltest
