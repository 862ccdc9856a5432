#include <functional>
#include <sstream>

#include "tests/procedures/call_fixtures.h"

namespace calltest {
namespace {

// ---- when the routine runs --------------------------------------------------------------------

enum class Kind { Plain, Derivatives, NoInputs };

struct SkipCase {
  const char* name;
  Kind kind;
  bool alwaysCall;
  const char* requests;  // call types in order; "x" changes an input in between
  const char* seen;      // the modes the routine received, in order
  int lastCall;          // what the host has on record afterwards
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class CallSkip : public CallTest, public ::testing::WithParamInterface<SkipCase> {};

const SkipCase kSkipCases[] = {
    {"RepeatedOutputsCallOnce", Kind::Plain, false, "0 0", "0", 0},
    {"ChangedInputCallsAgain", Kind::Plain, false, "0 x 0", "0 0", 0},
    {"DerivativesAfterOutputsShareTheCall", Kind::Plain, false, "0 3", "0", 0},
    {"DerivativeClassAsksForBoth", Kind::Derivatives, false, "0 3", "4", 4},
    {"DerivativeClassEitherOrder", Kind::Derivatives, false, "3 0 4", "4", 4},
    {"DerivativeClassChangedInput", Kind::Derivatives, false, "4 x 4", "4 4", 4},
    {"AlwaysCallIgnoresTheRecord", Kind::Plain, true, "0 0 3", "0 0 0", 0},
    {"NoInputsCallEveryTime", Kind::NoInputs, false, "0 0 3", "0 0 0", 0},
    {"PreCallOnceInARow", Kind::Plain, false, "1 1", "1", 1},
    {"OutputsAfterPreCallCallAgain", Kind::Plain, false, "0 1 0", "0 1 0", 0},
    {"PostCallNeedsACallOnRecord", Kind::Plain, false, "2 0 2 2", "0 2", 2},
    {"PostCallAfterPreCall", Kind::Derivatives, false, "1 2", "1 2", 2},
};

TEST_P(CallSkip, Matrix) {
  const SkipCase& c = GetParam();
  tekmo::procedureHostAnswers().alwaysCall = c.alwaysCall;
  Division d;
  auto& [m, a, b, y] = d;
  CDIV derivative(false, CDIV::kSetMode);
  CDIVFD plain(false, CDIVFD::kSetMode);
  CNOIN none(false, CNOIN::kSetMode);
  QZ_ProcedureType* proc = nullptr;
  std::function<int(QZ_ProcedureType::CallType)> call;
  if (c.kind == Kind::NoInputs) {
    passTwice(none, {scalar(y)});
    proc = &none;
    call = [&](QZ_ProcedureType::CallType t) { return none.CallRoutine(t, true); };
  } else if (c.kind == Kind::Derivatives) {
    passTwice(derivative, {scalar(a), scalar(b), scalar(y)});
    proc = &derivative;
    call = [&](QZ_ProcedureType::CallType t) { return derivative.CallRoutine(t, true); };
  } else {
    passTwice(plain, {scalar(a), scalar(b), scalar(y)});
    proc = &plain;
    call = [&](QZ_ProcedureType::CallType t) { return plain.CallRoutine(t, true); };
  }

  std::istringstream requests(c.requests);
  for (std::string r; requests >> r;) {
    if (r == "x") {
      set(a, a->Real() + 1.0);
      continue;
    }
    EXPECT_EQ(call(static_cast<QZ_ProcedureType::CallType>(std::stoi(r))), 0) << "request " << r;
  }
  std::string seen;
  for (const auto& rc : script().calls) seen += (seen.empty() ? "" : " ") + std::to_string(rc.mode);
  EXPECT_EQ(seen, c.seen);
  EXPECT_EQ(proc->LastCallType(), c.lastCall);
  EXPECT_TRUE(proc->LastCall(static_cast<QZ_ProcedureType::CallType>(c.lastCall)));
  EXPECT_EQ(errorCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(All, CallSkip, ::testing::ValuesIn(kSkipCases),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- what the routine is handed ----------------------------------------------------------------

// Every argument goes by address: the work array twice, the dimension list from its start and from the
// first output size, the offsets from the first input and the first output, the counts as the
// object's own fields; the status starts at 1.
TEST_F(CallTest, FourteenArgumentsPointIntoTheObject) {
  Caller m;
  QZ_COMPONENTLISTNAME list;
  const Args args = {real(2.5),
                     integer(-1),
                     array({2, 3}, m.vars("R", labels({"a", "b", "c", "d", "e", "f"}))),
                     text("ABC"),
                     scalar(m.var("S")),
                     array({2}, m.texts("N", labels({"A", "B"}))),
                     scalar(m.var("U")),
                     scalar(m.var("Y1")),
                     scalar(m.var("Y2"))};
  CMIXED proc(false, CMIXED::kSetMode, &list);
  passTwice(proc, args);
  script().outputs = {1.0, 2.0};
  ASSERT_EQ(proc.CallRoutine(QZ_ProcedureType::CallOutputs, true), 0);
  ASSERT_EQ(script().calls.size(), 1u);
  const RoutineCall& c = script().calls[0];
  EXPECT_EQ(c.mode, 0);
  EXPECT_EQ(c.statusOnEntry, 1);
  EXPECT_EQ(c.inputs, proc.WorkArray());
  EXPECT_EQ(c.outputs, proc.WorkArray());
  EXPECT_EQ(c.inputOffsets, proc.ArgumentOffsetEntry(0));
  EXPECT_EQ(c.outputOffsets, proc.ArgumentOffsetEntry(CMIXED::InputCount()));
  EXPECT_EQ(c.outputDims - c.inputDims, proc.InputDimensionCount());
  EXPECT_EQ(c.inputDims[0], 2);
  EXPECT_EQ(c.inputDims[1], 3);
  EXPECT_EQ(c.inputDims[2], 2);
  EXPECT_EQ(*c.rows, proc.OutputValueCount());
  EXPECT_EQ(*c.columns, proc.InputValueCount());
  EXPECT_EQ(*c.columns, 13);  // three constants, six array elements, S, two texts, U
  // The outputs of the routine land in the output words.
  EXPECT_EQ(proc.WorkArray()[proc.ArgumentOffset(7)], 1.0);
  EXPECT_EQ(proc.WorkArray()[proc.ArgumentOffset(8)], 2.0);
}

// The sixteen-argument form: the mode first, the status last, and a derivative pattern of every output
// element against every input value, built on the first call and kept.
TEST_F(CallTest, SixteenArgumentsAndTheirPattern) {
  Caller m;
  auto* x = m.var("X");
  set(x, 2.0);
  auto* e = m.var("E");
  set(e, 3.0);
  auto* eps = m.param("EPSPOW");
  auto* y = m.var("Y");
  set(y, 8.0);
  CPOW proc(false, CPOW::kSetMode);
  passTwice(proc, {scalar(x), scalar(e), scalar(eps), scalar(y)});
  EXPECT_EQ(proc.DerivativeRowList(), nullptr);
  EXPECT_EQ(proc.DerivativeCount(), 3u);

  std::vector<double> rows(3, -7.0);
  int position = 0;
  ASSERT_EQ(proc.ProcJacobian(rows.data(), &position), 0);
  EXPECT_EQ(position, 3);  // the parameter is no column
  ASSERT_EQ(script().calls.size(), 1u);
  const RoutineCall& c = script().calls[0];
  EXPECT_EQ(c.mode, 4);
  EXPECT_EQ(c.statusOnEntry, 1);
  EXPECT_EQ(*c.count, 3);
  EXPECT_EQ(c.rows, proc.DerivativeRowList());
  EXPECT_EQ(c.columns, proc.DerivativeColumnList());
  EXPECT_EQ(std::vector<int64_t>(c.rows, c.rows + 3), (std::vector<int64_t>{1, 1, 1}));
  EXPECT_EQ(std::vector<int64_t>(c.columns, c.columns + 3), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_DOUBLE_EQ(rows[0], 1.0);
  EXPECT_DOUBLE_EQ(rows[1], -12.0);
  EXPECT_NEAR(rows[2], -8.0 * std::log(2.0), 1e-12);

  // A routine that lists its derivatives in another order has them taken where its pattern says.
  set(x, 3.0);
  script().reversePattern = true;
  const int64_t* pattern = proc.DerivativeRowList();
  position = 0;
  ASSERT_EQ(proc.ProcJacobian(rows.data(), &position), 0);
  EXPECT_EQ(script().calls.size(), 2u);
  EXPECT_EQ(proc.DerivativeRowList(), pattern);
  EXPECT_EQ(std::vector<int64_t>(pattern, pattern + 3), (std::vector<int64_t>{1, 1, 1}));
  EXPECT_EQ(proc.DerivativeColumnList()[0], 3);
  EXPECT_DOUBLE_EQ(rows[1], -27.0);
  EXPECT_NEAR(rows[2], -27.0 * std::log(3.0), 1e-12);
}

// The component list brackets every routine call, and nothing else.
TEST_F(CallTest, ComponentListBracketsTheCall) {
  Caller m;
  QZ_COMPONENTLISTNAME list;
  CFIT fit(false, CFIT::kSetMode, &list);
  passTwice(fit, {scalar(m.var("T")), array({1}, m.vars("X", labels({"A"}))), scalar(m.var("D")),
                  scalar(m.var("E"))});
  tekmo::recorder().clear();
  ASSERT_EQ(fit.CallRoutine(QZ_ProcedureType::CallOutputs, true), 0);
  ASSERT_EQ(fit.CallRoutine(QZ_ProcedureType::CallOutputs, true), 0);  // skipped: no bracket
  std::vector<tekmo::EventKind> kinds;
  for (const auto& ev : tekmo::recorder().events())
    if (ev.object == &list) kinds.push_back(ev.kind);
  EXPECT_EQ(kinds, (std::vector<tekmo::EventKind>{tekmo::EventKind::BeginPropertiesCall,
                                                  tekmo::EventKind::EndPropertiesCall}));
  EXPECT_EQ(list.OpenPropertiesCalls(), 0);

  CDIV plain(false, CDIV::kSetMode);
  passTwice(plain, {scalar(m.var("A")), real(2.0), scalar(m.var("Q"))});
  tekmo::recorder().clear();
  ASSERT_EQ(plain.CallRoutine(QZ_ProcedureType::CallOutputs, true), 0);
  EXPECT_TRUE(tekmo::recorder().of(tekmo::EventKind::BeginPropertiesCall).empty());
}

// A pre-call clears the routine's derivative array before it runs; neither it nor a post-call writes
// inputs back or hands derivatives on.
TEST_F(CallTest, PreAndPostCallsOnlyRunTheRoutine) {
  tekmo::procedureHostAnswers().postsetInputs = true;
  Caller m;
  QZ_COMPONENTLISTNAME list;
  auto* t = m.var("T");
  set(t, 300.0);
  CFIT fit(false, CFIT::kSetMode, &list);
  passTwice(fit, {scalar(t), array({1}, m.vars("X", labels({"A"}))), scalar(m.var("D")), scalar(m.var("E"))});
  std::vector<double> residuals(2);
  int position = 0;
  ASSERT_EQ(fit.ProcResiduals(residuals.data(), &position), 0);  // mode 4: derivatives 1, 2, ...
  ASSERT_NE(fit.RoutineDerivatives(), nullptr);
  EXPECT_EQ(fit.RoutineDerivatives()[0], 1.0);
  EXPECT_EQ(fit.DerivativeValues()[0], -1.0);

  script().realEdits = {{0, 111.0}};  // the routine moves T
  ASSERT_EQ(fit.Precall(true), 0);
  ASSERT_EQ(fit.Postcall(true), 0);
  ASSERT_EQ(script().calls.size(), 3u);
  EXPECT_EQ(modeOf(1), 1);
  EXPECT_EQ(script().calls[1].firstDerivative, 0.0);  // cleared before the pre-call
  EXPECT_EQ(modeOf(2), 2);
  EXPECT_EQ(t->Real(), 300.0);                 // no write-back after either
  EXPECT_EQ(fit.DerivativeValues()[0], -1.0);  // nor derivatives handed on
  EXPECT_EQ(fit.Precall(false), 0);            // a post-call is on record: this pre-call runs
  EXPECT_EQ(fit.Precall(false), 0);            // and this one is skipped
  EXPECT_EQ(script().calls.size(), 4u);
}

// ---- failures ------------------------------------------------------------------------------------

struct FailureCase {
  const char* name;
  int expected;
  std::function<int(Caller&, Script&)> run;  // one residual evaluation of a call that fails
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

template <class P>
int residualsOf(P& proc, std::vector<double>& rows, int& position) {
  return proc.ProcResiduals(rows.data(), &position);
}

class CallFailure : public CallTest, public ::testing::WithParamInterface<FailureCase> {};

// Each failure comes back unchanged as its own code, is recorded, moves the residual position past the
// call's rows without writing them, and is no success: the same request at the same inputs calls again.
TEST_P(CallFailure, ReportedAndNotTakenForASuccess) {
  const FailureCase& c = GetParam();
  Caller m;
  const size_t errors = errorCount();
  EXPECT_EQ(c.run(m, script()), c.expected);
  EXPECT_EQ(errorCount(), errors + 2);  // the same failure twice: nothing was put on record
}

template <class P>
int failTwice(Caller& m, double b) {
  auto* y = m.var("Y");
  P proc(false, P::kSetMode);
  auto* bv = m.var("B");
  set(bv, b);
  passTwice(proc, {real(3.0), scalar(bv), scalar(y)});
  std::vector<double> rows = {-9.0, -9.0};
  int position = 1;
  const int first = residualsOf(proc, rows, position);
  EXPECT_EQ(position, 2);
  EXPECT_EQ(rows, (std::vector<double>{-9.0, -9.0}));
  const int second = residualsOf(proc, rows, position);
  EXPECT_EQ(first, second);
  return first;
}

const FailureCase kFailures[] = {
    {"LibraryMissing", tekmo::kRoutineLibraryMissing,
     [](Caller& m, Script&) { return failTwice<CNOLIB>(m, 4.0); }},
    {"RoutineMissing", tekmo::kRoutineMissing,
     [](Caller& m, Script&) {
       auto* y = m.var("Y");
       CLOST proc(false, CLOST::kSetMode);
       passTwice(proc, {real(1.0), scalar(y)});
       std::vector<double> rows(1, -9.0);
       int position = 0;
       residualsOf(proc, rows, position);
       EXPECT_EQ(position, 1);
       return residualsOf(proc, rows, position);
     }},
    {"LevelMismatch", tekmo::kRoutineLevelMismatch,
     [](Caller& m, Script&) { return failTwice<CLEVEL>(m, 4.0); }},
    {"RoutineReportsFailure", tekmo::kRoutineFailed,
     [](Caller& m, Script& s) {
       s.status = -3;
       const int rc = failTwice<CDIVFD>(m, 4.0);
       EXPECT_EQ(s.calls.size(), 2u);  // called again at the same inputs
       return rc;
     }},
    {"OutputNotANumber", tekmo::kRoutineBadOutput,
     [](Caller& m, Script& s) {
       const int rc = failTwice<CDIVFD>(m, 0.0);  // 3 / 0
       EXPECT_EQ(s.calls.size(), 2u);
       return rc;
     }},
};

INSTANTIATE_TEST_SUITE_P(All, CallFailure, ::testing::ValuesIn(kFailures),
                         [](const auto& info) { return std::string(info.param.name); });

// A failed library check opens no bracket and calls nothing, but the inputs stay packed; a routine that
// fails still has its bracket closed, and nothing is written back or handed on.
TEST_F(CallTest, FailuresKeepTheBracketBalanced) {
  tekmo::procedureHostAnswers().postsetInputs = true;
  Caller m;
  QZ_COMPONENTLISTNAME list;
  auto* t = m.var("T");
  set(t, 300.0);
  CFIT fit(false, CFIT::kSetMode, &list);
  passTwice(fit, {scalar(t), array({1}, m.vars("X", labels({"A"}))), scalar(m.var("D")), scalar(m.var("E"))});

  tekmo::clearRegisteredRoutines();
  EXPECT_EQ(fit.CallRoutine(QZ_ProcedureType::CallOutputs, true), tekmo::kRoutineLibraryMissing);
  EXPECT_TRUE(tekmo::recorder().of(tekmo::EventKind::BeginPropertiesCall).empty());
  EXPECT_EQ(fit.WorkArray()[0], 300.0);  // packed all the same

  registerRoutines();
  script().status = -1;
  script().realEdits = {{0, 111.0}};
  EXPECT_EQ(fit.CallRoutine(QZ_ProcedureType::CallOutputs, true), tekmo::kRoutineFailed);
  EXPECT_EQ(tekmo::recorder().of(tekmo::EventKind::BeginPropertiesCall).size(), 1u);
  EXPECT_EQ(tekmo::recorder().of(tekmo::EventKind::EndPropertiesCall).size(), 1u);
  EXPECT_EQ(list.OpenPropertiesCalls(), 0);
  EXPECT_EQ(t->Real(), 300.0);
  EXPECT_EQ(fit.DerivativeValues(), nullptr);
}

// A warning of the routine (status above 1) passes through as a positive result.
TEST_F(CallTest, WarningPassesThrough) {
  Caller m;
  auto* y = m.var("Y");
  set(y, 5.0);
  CDIVFD proc(false, CDIVFD::kSetMode);
  passTwice(proc, {real(3.0), real(1.0), scalar(y)});
  script().status = 2;
  std::vector<double> rows(1);
  int position = 0;
  EXPECT_EQ(proc.ProcResiduals(rows.data(), &position), 1);
  EXPECT_EQ(rows[0], 2.0);
  EXPECT_EQ(errorCount(), 0u);
}

// A counting object has no work array: asked for rows it refuses without calling anything.
TEST_F(CallTest, CountingObjectIsNoCall) {
  Caller m;
  CDIV counting(true, CDIV::kSetMode);
  pass(counting, {scalar(m.var("A")), scalar(m.var("B")), scalar(m.var("Y"))});
  std::vector<double> rows(3);
  int position = 0;
  EXPECT_EQ(counting.ProcResiduals(rows.data(), &position), kProcedureArgumentError);
  EXPECT_EQ(counting.ProcJacobian(rows.data(), &position), kProcedureArgumentError);
  EXPECT_TRUE(script().calls.empty());
}

}  // namespace
}  // namespace calltest
