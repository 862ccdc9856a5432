#include <cmath>
#include <functional>
#include <limits>

#include "tests/procedures/call_fixtures.h"

namespace calltest {
namespace {

// A call of every kind of input: a real and an integer constant, a 2 x 3 array, a text constant, a
// scalar, an array of two texts (one longer than a field) and another scalar; two outputs.
struct Mixed {
  Caller m;
  QZ_COMPONENTLISTNAME list;
  SolverInteger count;
  std::vector<QZ_VarParamProp*> R = m.vars("R", labels({"a", "b", "c", "d", "e", "f"}));
  QZ_VarParamProp* S = m.var("S");
  std::vector<QZ_VarParamProp*> N = m.texts("N", labels({"A", "B"}));
  QZ_VarParamProp* U = m.var("U");
  QZ_VarParamProp* Y1 = m.var("Y1");
  QZ_VarParamProp* Y2 = m.var("Y2");
  Mixed() {
    for (size_t k = 0; k < R.size(); ++k) set(R[k], 1.0 + static_cast<double>(k));
    set(U, 8.0);
    set(Y1, 11.0);
    set(Y2, 12.0);
    N[0]->SetCurrentValue("X");
    N[1]->SetCurrentValue("0123456789012345678901234567890123456789-tail");
  }
  Args args(bool integerVariable = false) {
    return {real(2.5),        integerVariable ? scalar(&count) : integer(-1),
            array({2, 3}, R), text("ABC"),
            scalar(S),        array({2}, N),
            scalar(U),        scalar(Y1),
            scalar(Y2)};
  }
};

std::string field(const double* words, int64_t w) {
  return std::string(reinterpret_cast<const char*>(words + w), 40);
}

int64_t integerAt(const double* words, int64_t w) {
  int64_t v;
  std::memcpy(&v, words + w, sizeof v);
  return v;
}

class PackingLayout : public CallTest, public ::testing::WithParamInterface<bool> {};

// Each input lands in its own words in argument order; the cursors end on the first output, which is
// where the outputs' preset values go. A routine that does not take Fortran strings gets one length word
// per element after a string array's fields.
TEST_P(PackingLayout, EveryInputInItsWords) {
  const bool fortran = GetParam();
  tekmo::setRoutineLanguage("calltest", {fortran, 0});
  Mixed x;
  CMIXED proc(false, CMIXED::kSetMode, &x.list);
  passTwice(proc, x.args());
  proc.PackInputs();
  const double* w = proc.WorkArray();
  EXPECT_EQ(w[0], 2.5);
  EXPECT_EQ(integerAt(w, 1), -1);
  for (int k = 0; k < 6; ++k) EXPECT_EQ(w[2 + k], 1.0 + k) << "element " << k;
  EXPECT_EQ(field(w, 8), "ABC" + std::string(37, ' '));
  EXPECT_EQ(w[13], 0.0);
  EXPECT_EQ(field(w, 14), "X" + std::string(39, ' '));
  EXPECT_EQ(field(w, 19), "0123456789012345678901234567890123456789");
  const int64_t u = fortran ? 24 : 26;
  if (!fortran) {
    EXPECT_EQ(integerAt(w, 24), 1);
    EXPECT_EQ(integerAt(w, 25), 40);
  }
  EXPECT_EQ(proc.ArgumentOffset(6), u);
  EXPECT_EQ(w[u], 8.0);
  EXPECT_EQ(proc.ArgumentIndex(), CMIXED::InputCount());
  EXPECT_EQ(proc.DimensionCursor(), proc.InputDimensionCount());

  proc.PresetOutputValues();
  EXPECT_EQ(w[u + 1], 11.0);
  EXPECT_EQ(w[u + 2], 12.0);
}

INSTANTIATE_TEST_SUITE_P(All, PackingLayout, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Fortran" : "C"; });

struct ChangeCase {
  const char* name;
  std::function<void(Mixed&)> change;
  int calls;  // routine calls in the two requests after the change
};

void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class PackingChange : public CallTest, public ::testing::WithParamInterface<ChangeCase> {};

const ChangeCase kChanges[] = {
    {"Unchanged", [](Mixed&) {}, 0},
    {"NegativeZero", [](Mixed& x) { set(x.S, -0.0); }, 0},
    {"NotANumberEveryTime", [](Mixed& x) { set(x.S, std::numeric_limits<double>::quiet_NaN()); }, 2},
    {"ArrayElement", [](Mixed& x) { set(x.R[4], 50.0); }, 1},
    {"TextElement", [](Mixed& x) { x.N[0]->SetCurrentValue("Y"); }, 1},
    {"TextBeyondItsField",
     [](Mixed& x) { x.N[1]->SetCurrentValue("0123456789012345678901234567890123456789+"); }, 0},
    {"IntegerVariable", [](Mixed& x) { x.count.SetCurrentValue(5.0); }, 1},
};

// A request of the type on record calls the routine again only when a packed word changed: reals as
// IEEE values (NaN always differs, -0.0 equals 0.0 and keeps its word), texts as their 40 characters.
TEST_P(PackingChange, CallsOnlyOnAChange) {
  Mixed x;
  CMIXED proc(false, CMIXED::kSetMode, &x.list);
  passTwice(proc, x.args(true));
  script().outputs = {1.0, 2.0};
  ASSERT_EQ(proc.CallRoutine(QZ_ProcedureType::CallOutputs, true), 0);
  ASSERT_EQ(script().calls.size(), 1u);
  GetParam().change(x);
  ASSERT_EQ(proc.CallRoutine(QZ_ProcedureType::CallOutputs, true), 0);
  ASSERT_EQ(proc.CallRoutine(QZ_ProcedureType::CallOutputs, true), 0);
  EXPECT_EQ(static_cast<int>(script().calls.size()) - 1, GetParam().calls);
  EXPECT_FALSE(std::signbit(proc.WorkArray()[13]));  // S's word
}

INSTANTIATE_TEST_SUITE_P(All, PackingChange, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A class that presets its outputs hands the routine the output variables' values: an output the
// routine leaves alone has a residual of 0.
TEST_F(CallTest, PresetOutputsReachTheRoutine) {
  Caller m;
  QZ_COMPONENTLISTNAME list;
  auto* d = m.var("D");
  set(d, 7.0);
  auto* e = m.var("E");
  set(e, 9.0);
  CFIT fit(false, CFIT::kSetMode, &list);
  passTwice(fit, {scalar(m.var("T")), array({1}, m.vars("X", labels({"A"}))), scalar(d), scalar(e)});
  script().outputs = {1.0};  // the routine writes the first output only
  std::vector<double> rows(2, -1.0);
  int position = 0;
  ASSERT_EQ(fit.ProcResiduals(rows.data(), &position), 0);
  EXPECT_EQ(rows, (std::vector<double>{6.0, 0.0}));
  EXPECT_EQ(fit.WorkArray()[fit.ArgumentOffset(3)], 9.0);
}

}  // namespace
}  // namespace calltest
