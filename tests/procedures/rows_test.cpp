#include <bit>
#include <cmath>

#include "host/evaluate.h"
#include "procedures/procedure_rows.h"
#include "tests/procedures/call_fixtures.h"

namespace calltest {
namespace {

using qz_procedure_rows::ColumnEntry;
using qz_procedure_rows::FiniteDifferenceStep;
using qz_procedure_rows::kClamp;

// ---- residual rows -------------------------------------------------------------------------------

// One row per output element in variable-list order, output minus computed, from the position handed
// in. Rows at unchanged inputs come from the last call's words and the outputs' current values.
TEST_F(CallTest, ResidualsAreOutputMinusComputed) {
  Caller m;
  QZ_COMPONENTLISTNAME list;
  auto* s = m.var("S");
  const auto outputs = m.vars("Y", labels({"1", "2"}));
  set(outputs[0], 5.0);
  set(outputs[1], 4.0);
  CMIXED proc(false, CMIXED::kSetMode, &list);
  passTwice(proc, {real(1.0), integer(0), array({1, 1}, m.vars("R", labels({"a"}))), text("T"), scalar(s),
                   array({1}, m.texts("N", labels({"A"}))), scalar(m.var("U")), scalar(outputs[0]),
                   scalar(outputs[1])});
  script().outputs = {3.0, 10.0};
  std::vector<double> rows(4, -1.0);
  int position = 1;
  ASSERT_EQ(proc.ProcResiduals(rows.data(), &position), 0);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(rows, (std::vector<double>{-1.0, 2.0, -6.0, -1.0}));

  set(outputs[1], 13.0);  // the solver moved an output: no new call, a new row
  position = 0;
  ASSERT_EQ(proc.ProcResiduals(rows.data(), &position), 0);
  EXPECT_EQ(script().calls.size(), 1u);
  EXPECT_EQ(rows[1], 3.0);
}

// ---- derivative rows -----------------------------------------------------------------------------

struct StepCase {
  const char* name;
  double x, lower, upper;
  double h, t;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.name; }

class Step : public ::testing::TestWithParam<StepCase> {};

constexpr double kBig = 1e30;
const StepCase kSteps[] = {
    {"Half", 0.5, -kBig, kBig, 1e-6, 0.5 + 1e-6},
    {"OneIsNotScaled", 1.0, -kBig, kBig, 1e-6, 1.0 + 1e-6},
    {"ScaledByMagnitude", -250.0, -kBig, kBig, 2.5e-4, -250.0 + 2.5e-4},
    {"Large", 5e7, -kBig, kBig, 50.0, 5e7 + 50.0},
    {"OnTheBoundIsInside", 0.5, 0.0, 0.5 + 1e-6, 1e-6, 0.5 + 1e-6},
    {"TurnsBelowTheUpperBound", 0.5, 0.0, 0.5 + 5e-7, -1e-6, 0.5 - 1e-6},
    {"NarrowTakesTheRoomier", 0.5, 0.5 - 2e-7, 0.5 + 4e-7, 4e-7, 0.5 + 4e-7},
    {"TieTakesTheUpper", 0.5, 0.5 - 0x1p-23, 0.5 + 0x1p-23, 0x1p-23, 0.5 + 0x1p-23},
    {"AboveTheUpperBound", 0.5, 0.0, 0.4, -0.5, 0.0},
    {"BoundsAtTheValue", 0.5, 0.5, 0.5, 0.0, 0.5},
};

TEST_P(Step, StaysWithinTheBounds) {
  const StepCase& c = GetParam();
  const auto step = FiniteDifferenceStep(c.x, c.lower, c.upper);
  EXPECT_NEAR(step.h, c.h, 1e-15 * std::max(1.0, std::fabs(c.x)));
  EXPECT_NEAR(step.t, c.t, 1e-15 * std::max(1.0, std::fabs(c.x)));
}

INSTANTIATE_TEST_SUITE_P(All, Step, ::testing::ValuesIn(kSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// Entries are -delta / h, clamped to the largest magnitude with the sign of -delta / h; a step of 0
// gives 0.
TEST(ColumnEntry, ClampAndZeroStep) {
  EXPECT_EQ(std::bit_cast<uint64_t>(kClamp), 0x7FEFFFFFFFFFFFE2u);
  EXPECT_EQ(ColumnEntry(2.0, 0.5), -4.0);
  EXPECT_EQ(ColumnEntry(1e303, 1e-6), -kClamp);
  EXPECT_EQ(ColumnEntry(1e303, -1e-6), kClamp);
  EXPECT_EQ(ColumnEntry(-1e303, 1e-6), kClamp);
  EXPECT_EQ(ColumnEntry(-1e303, 50.0), 1e303 / 50.0);  // a step above 1 is never clamped
  EXPECT_EQ(ColumnEntry(0.0, 0.0), 0.0);
  EXPECT_EQ(ColumnEntry(1.0, 0.0), 0.0);
}

// The same routine gives the same rows from its own derivatives as by forward differences. A constant
// and a parameter take no column; the derivative buffer still keeps their places.
TEST_F(CallTest, RoutineDerivativesMatchFiniteDifferences) {
  Caller m;
  auto* b = m.var("B");
  set(b, 4.0);
  auto* y = m.var("Y");
  const Args args = {real(3.0), scalar(b), scalar(y)};
  CDIV analytic(false, CDIV::kSetMode);
  CDIVFD differences(false, CDIVFD::kSetMode);
  passTwice(analytic, args);
  passTwice(differences, args);
  std::vector<double> a(2), f(2);
  int pa = 0, pf = 0;
  ASSERT_EQ(analytic.ProcJacobian(a.data(), &pa), 0);
  ASSERT_EQ(differences.ProcJacobian(f.data(), &pf), 0);
  EXPECT_EQ(pa, 2);
  EXPECT_EQ(pf, 2);
  EXPECT_EQ(a, (std::vector<double>{1.0, 3.0 / 16.0}));
  EXPECT_EQ(f[0], 1.0);
  EXPECT_NEAR(f[1], 3.0 / 16.0, 1e-6);
  EXPECT_EQ(analytic.DerivativeValues()[1], 3.0 / 16.0);
  EXPECT_EQ(differences.DerivativeValues()[1], f[1]);
  EXPECT_EQ(script().calls.size(), 3u);  // one for the routine's derivatives; base and one column

  auto* p = m.param("P");
  set(p, 2.0);
  CDIVFD withParameter(false, CDIVFD::kSetMode);
  passTwice(withParameter, {scalar(p), scalar(b), scalar(y)});
  std::vector<double> r(2);
  int pr = 0;
  ASSERT_EQ(withParameter.ProcJacobian(r.data(), &pr), 0);
  EXPECT_EQ(pr, 2);
  EXPECT_NEAR(r[1], 2.0 / 16.0, 1e-6);
}

// A finite-difference pass leaves the inputs, the outputs and the work array as it found them; the
// next evaluation at the same point calls nothing and delivers the same rows.
TEST_F(CallTest, FiniteDifferencesRestoreAndAreReused) {
  Division d;
  auto& [m, a, b, y] = d;
  CDIVFD proc(false, CDIVFD::kSetMode);
  passTwice(proc, {scalar(a), scalar(b), scalar(y)});
  std::vector<double> residual(1), rows(3), again(3);
  int position = 0;
  ASSERT_EQ(proc.ProcResiduals(residual.data(), &position), 0);
  const std::vector<double> before(proc.WorkArray(), proc.WorkArray() + 3);
  position = 0;
  ASSERT_EQ(proc.ProcJacobian(rows.data(), &position), 0);
  EXPECT_EQ(script().calls.size(), 3u);  // the residual's call, then one per column
  EXPECT_EQ(std::vector<double>(proc.WorkArray(), proc.WorkArray() + 3), before);
  EXPECT_EQ(a->Real(), 3.0);
  EXPECT_EQ(b->Real(), 4.0);
  EXPECT_DOUBLE_EQ(script().calls[1].firstInput, 3.0 + 3e-6);  // a, perturbed upwards
  EXPECT_NEAR(rows[1], -0.25, 1e-6);
  EXPECT_NEAR(rows[2], 3.0 / 16.0, 1e-6);

  position = 0;
  ASSERT_EQ(proc.ProcJacobian(again.data(), &position), 0);
  EXPECT_EQ(script().calls.size(), 3u);
  EXPECT_EQ(again, rows);
  position = 0;
  ASSERT_EQ(proc.ProcResiduals(residual.data(), &position), 0);
  EXPECT_EQ(script().calls.size(), 3u);
}

// A column the update controller excludes, or of a variable pinned by its bounds, is all zeros and
// costs no call; the columns after it keep their places. A bound close above turns the step down.
TEST_F(CallTest, ZeroColumnsAndBoundedSteps) {
  Division d;
  auto& [m, a, b, y] = d;
  auto* pinned = dynamic_cast<QZ_REALVARIABLE*>(a);
  Controller controller;
  tekmo::setUpdateController(&controller);

  CDIVFD excluded(false, CDIVFD::kSetMode);
  passTwice(excluded, {scalar(a), scalar(b), scalar(y)});
  controller.excluded = {a};
  std::vector<double> rows(3, -1.0);
  int position = 0;
  ASSERT_EQ(excluded.ProcJacobian(rows.data(), &position), 0);
  EXPECT_EQ(script().calls.size(), 2u);  // the base point and b
  EXPECT_EQ(rows[1], 0.0);
  EXPECT_NEAR(rows[2], 3.0 / 16.0, 1e-6);

  controller.excluded.clear();
  pinned->LOWER.SetCurrentValue(3.0);
  pinned->UPPER.SetCurrentValue(3.0);
  script() = {};
  CDIVFD pinnedCall(false, CDIVFD::kSetMode);
  passTwice(pinnedCall, {scalar(a), scalar(b), scalar(y)});
  position = 0;
  ASSERT_EQ(pinnedCall.ProcJacobian(rows.data(), &position), 0);
  EXPECT_EQ(script().calls.size(), 2u);
  EXPECT_EQ(rows[1], 0.0);

  pinned->LOWER.SetCurrentValue(0.0);
  pinned->UPPER.SetCurrentValue(3.0 + 5e-7);
  script() = {};
  CDIVFD bounded(false, CDIVFD::kSetMode);
  passTwice(bounded, {scalar(a), scalar(b), scalar(y)});
  position = 0;
  ASSERT_EQ(bounded.ProcJacobian(rows.data(), &position), 0);
  EXPECT_DOUBLE_EQ(script().calls[1].firstInput, 3.0 - 3e-6);  // 1e-6 relative, downwards
  EXPECT_NEAR(rows[1], -0.25, 1e-6);
  EXPECT_EQ(errorCount(), 0u);
}

// A column whose call fails is zero, the first failure is the result, and the rows are not kept as
// valid: the next evaluation at the same point computes them again.
TEST_F(CallTest, FailedColumnIsNotServedLater) {
  Division d;
  auto& [m, a, b, y] = d;
  CDIVFD proc(false, CDIVFD::kSetMode);
  passTwice(proc, {scalar(a), scalar(b), scalar(y)});
  script().failCall = 1;  // the column of a
  std::vector<double> rows(3, -1.0);
  int position = 0;
  EXPECT_EQ(proc.ProcJacobian(rows.data(), &position), tekmo::kRoutineFailed);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(rows[1], 0.0);
  EXPECT_NEAR(rows[2], 3.0 / 16.0, 1e-6);
  EXPECT_TRUE(proc.DerivativesStale());

  position = 0;
  EXPECT_EQ(proc.ProcJacobian(rows.data(), &position), 0);
  EXPECT_GT(script().calls.size(), 3u);
  EXPECT_NEAR(rows[1], -0.25, 1e-6);
  EXPECT_FALSE(proc.DerivativesStale());
}

// A failed first call delivers the buffer's rows, zeros before anything filled it.
TEST_F(CallTest, FailedCallDeliversTheBuffer) {
  Caller m;
  auto* y = m.var("Y");
  CDIV proc(false, CDIV::kSetMode);
  passTwice(proc, {scalar(m.var("A")), scalar(m.var("B")), scalar(y)});
  script().status = -1;
  std::vector<double> rows(3, -1.0);
  int position = 0;
  EXPECT_EQ(proc.ProcJacobian(rows.data(), &position), tekmo::kRoutineFailed);
  EXPECT_EQ(rows, (std::vector<double>{1.0, 0.0, 0.0}));
}

// Without inputs every row is the output's own 1; the routine runs for the rows all the same.
TEST_F(CallTest, NoInputsGiveOneEntryRows) {
  Caller m;
  CNOIN proc(false, CNOIN::kSetMode);
  passTwice(proc, {scalar(m.var("Y"))});
  std::vector<double> rows(2, -1.0);
  int position = 0;
  ASSERT_EQ(proc.ProcJacobian(rows.data(), &position), 0);
  EXPECT_EQ(position, 1);
  EXPECT_EQ(rows[0], 1.0);
  EXPECT_EQ(script().calls.size(), 1u);
}

// ---- the evaluator -------------------------------------------------------------------------------

// With procedure rows installed the evaluator gives a procedure equation its residual row; the model's
// equations keep the procedure until the model goes, and everything it allocated goes with it.
TEST_F(CallTest, EvaluatorUsesTheResidualRows) {
  const int64_t live = tekmo::allocationStats().live();
  {
    Caller m;
    auto* b = m.var("B");
    set(b, 4.0);
    auto* y = m.var("Y");
    set(y, 1.0);
    auto* proc = new CDIV(false, CDIV::kSetMode);
    passTwice(*proc, {real(3.0), scalar(b), scalar(y)});
    std::vector<int64_t> pattern(8), other(8);
    int64_t* p = pattern.data();
    int64_t* q = other.data();
    int count = 0;
    proc->AddProcedureEquations(0, 1, p, q, count, &m, "QZ_Eqn1", 0);
    proc->Release();
    tekmo::evaluateProcedureRows();
    const auto r = tekmo::residualOf(m.Equations(), 0);
    tekmo::setProcedureResidual(nullptr);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.value, 0.25);
    std::vector<double> rows(2);
    int position = 0;
    ASSERT_EQ(proc->ProcJacobian(rows.data(), &position), 0);
    EXPECT_EQ(script().calls.size(), 1u);
  }
  EXPECT_EQ(tekmo::allocationStats().live(), live);
}

}  // namespace
}  // namespace calltest
