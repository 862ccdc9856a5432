// The rate models' procedure classes against their published facts, each driven through a counting
// object and an equation object for 0, 1 and 3 components; the power function's sixteen-argument call
// and derivative pattern; the vapour pressures' one dimension list; and how often the classes that
// return derivatives call their routines. The routines are the call tests' recording routines,
// registered under the names the classes ask for.
#include <set>
#include <string>

#include "procedures/electrolyte_procedures.h"
#include "procedures/rate_property_procedures.h"
#include "tests/procedures/call_fixtures.h"
#include "tests/procedures/class_facts.h"

namespace ratepropertytest {
namespace {

using namespace classfacts;

// clang-format off
const std::vector<ClassFacts>& classes() {
  static const std::vector<ClassFacts> all = {
      // name, routine, library, inputs, outputs, dimensions, level, list, derivatives, preset, mode,
      // type codes, dimension counts, post-set flags, a call site
      {"PPOW", "TEKMO13_spPow", "Runvex", 3, 1, 0, 4, false, true, false, 0,
       {4, 4, 4, 4}, {0, 0, 0, 0}, {0, 0, 0},
       "CONCUSER EXPONENT %EPSPOW ; COMPDRVFORCETERM", &kChecks<QZProc_PPOW>},
      {"PACT_COEFF_LIQ", "VX55IF_gpilax", "pbx", 3, 1, 2, 2, true, false, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 1}, {1, 1, 1},
       "T P X(C) ; GAMMA(C)", &kChecks<QZProc_PACT_COEFF_LIQ>},
      {"PFUGA_LIQ", "VX55IF_gpidlfu", "pbx", 3, 1, 2, 2, true, true, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 1}, {1, 1, 1},
       "T P X(C) ; PHIL(C)", &kChecks<QZProc_PFUGA_LIQ>},
      {"PFUGA_VAP", "VX55IF_gpidvfu", "pbx", 3, 1, 2, 2, true, true, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 1}, {1, 1, 1},
       "T P Y(C) ; PHIV(C)", &kChecks<QZProc_PFUGA_VAP>},
      {"PPH", "VX55IF_gpiph", "pbx", 3, 1, 1, 2, true, false, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {1, 1, 1},
       "T P X(C) ; PH_L", &kChecks<QZProc_PPH>},
      {"PVAP_PRESSURES", "VX55IF_gpizp0", "pbx", 1, 1, 1, 2, true, false, false, 0,
       {4, 4}, {0, 1}, {1},
       "T ; PSAT(C)", &kChecks<QZProc_PVAP_PRESSURES>},
      {"PGIBBS_MOL_IDLGAS", "VX55IF_gpizgx_idlgas", "pbx", 2, 1, 2, 2, true, false, false, 0,
       {4, 4, 4}, {0, 1, 1}, {1, 1},
       "TEQ ZEQ(C) ; G_0(C)", &kChecks<QZProc_PGIBBS_MOL_IDLGAS>},
      {"PKEQ_ELEC", "VX55IF_gpikeq_elec", "pbx", 2, 1, 1, 2, true, false, false, 0,
       {4, 4, 4}, {0, 1, 0}, {1, 1},
       "TEQ STOIC_COEF(C) ; KEQ", &kChecks<QZProc_PKEQ_ELEC>},
  };
  return all;
}
// clang-format on

TEST(RatePropertyClasses, TableHoldsTheListedClasses) {
#define QZ_PROCEDURE(NAME, ...) #NAME,
  const std::vector<std::string> rows = {
#include "procedures/rate_property_procedures.def"
  };
#undef QZ_PROCEDURE
  std::vector<std::string> listed;
  for (const ClassFacts& f : classes()) listed.push_back(f.name);
  EXPECT_EQ(rows, listed);
  EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), 8u);
}

class RatePropertyClass : public proctest::ProcedureTest, public ::testing::WithParamInterface<ClassFacts> {};

TEST_P(RatePropertyClass, AnswersItsListedFacts) { GetParam().checks->row(GetParam()); }

// Without components a class whose outputs run over them states no equation and registers its call
// without a procedure; the pH and the electrolyte equilibrium constant keep their one equation.
TEST_P(RatePropertyClass, CountingAndEquationsAgree) {
  for (int components : {0, 1, 3}) {
    SCOPED_TRACE(std::to_string(components) + " components");
    GetParam().checks->equations(GetParam(), components);
    reset();
  }
}

INSTANTIATE_TEST_SUITE_P(All, RatePropertyClass, ::testing::ValuesIn(classes()),
                         [](const ::testing::TestParamInfo<ClassFacts>& info) { return info.param.name; });

// ---- at work -------------------------------------------------------------------------------------

using namespace calltest;

class RatePropertyCalls : public CallTest {};

// The power function's routine gets the sixteen arguments with the pattern of its one output against
// its three inputs, made on the first call and kept; the floor, a parameter, is no column of the row
// but keeps its derivative entry. A residual and a derivative row at one point share one call, and
// nothing the object allocated outlives it.
TEST_F(RatePropertyCalls, PowerFunctionPatternAndCalls) {
  tekmo::registerRoutine("Runvex", "TEKMO13_spPow", &ct_power);
  const int64_t live = tekmo::allocationStats().live();
  Caller m;
  auto* c = m.var("CONCUSER");
  set(c, 2.0);
  auto* e = m.var("EXPONENT");
  set(e, 3.0);
  auto* eps = m.param("EPSPOW");
  eps->SetCurrentValue(1e-35);
  auto* proc = new QZProc_PPOW(false, 0);
  passTwice(*proc, {scalar(c), scalar(e), scalar(eps), scalar(m.var("COMPDRVFORCETERM"))});
  EXPECT_EQ(proc->DerivativeCount(), 3u);

  double residual = 0.0;
  int position = 0;
  ASSERT_EQ(proc->ProcResiduals(&residual, &position), 0);
  const int64_t* rows = proc->DerivativeRowList();
  const int64_t* columns = proc->DerivativeColumnList();
  ASSERT_NE(rows, nullptr);
  std::vector<double> row(3);
  position = 0;
  ASSERT_EQ(proc->ProcJacobian(row.data(), &position), 0);
  EXPECT_EQ(position, 3);
  ASSERT_EQ(script().calls.size(), 1u);
  const RoutineCall& call = script().calls[0];
  EXPECT_EQ(call.mode, 4);
  EXPECT_EQ(*call.count, 3);
  EXPECT_EQ(std::vector<int64_t>(call.rows, call.rows + 3), (std::vector<int64_t>{1, 1, 1}));
  EXPECT_EQ(std::vector<int64_t>(call.columns, call.columns + 3), (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(row[0], 1.0);
  EXPECT_EQ(row[1], -12.0);

  set(c, 3.0);
  position = 0;
  ASSERT_EQ(proc->ProcResiduals(&residual, &position), 0);
  EXPECT_EQ(script().calls.size(), 2u);
  EXPECT_EQ(proc->DerivativeRowList(), rows);
  EXPECT_EQ(proc->DerivativeColumnList(), columns);
  proc->Release();
  EXPECT_EQ(tekmo::allocationStats().live(), live);
}

// The vapour pressures' only array is an output: the routine's input and output dimension lists
// start at the same entry.
TEST_F(RatePropertyCalls, VapourPressuresShareTheirDimensionList) {
  tekmo::registerRoutine("pbx", "VX55IF_gpizp0", &ct_sum, 2);
  QZ_COMPONENTLISTNAME list;
  Caller m;
  QZProc_PVAP_PRESSURES proc(false, 0, &list);
  passTwice(proc, {scalar(m.var("T")), array({3}, m.vars("PSAT", {"1", "2", "3"}))});
  std::vector<double> rows(3);
  int position = 0;
  ASSERT_EQ(proc.ProcResiduals(rows.data(), &position), 0);
  const RoutineCall& call = script().calls.back();
  EXPECT_EQ(call.inputDims, call.outputDims);
  EXPECT_EQ(call.outputDims[0], 3);
}

// The entropies of liquid and vapour and the fugacity coefficients return derivatives: a residual asks
// for them too, and the derivative rows at the same point need no second call.
template <class P>
void callsOnceWithDerivatives(const char* routine) {
  SCOPED_TRACE(routine);
  script() = {};
  tekmo::registerRoutine("pbx", routine, &ct_sum, 2);
  QZ_COMPONENTLISTNAME list;
  Caller m;
  P proc(false, 0, &list);
  const bool arrayOutput = P::DimensionCountOf(3) == 1;
  auto out = arrayOutput ? array({2}, m.vars("OUT", {"1", "2"})) : scalar(m.var("OUT"));
  passTwice(proc, {scalar(m.var("T")), scalar(m.var("P")), array({2}, m.vars("X", {"1", "2"})), out});
  std::vector<double> values(16);
  int position = 0;
  ASSERT_EQ(proc.ProcResiduals(values.data(), &position), 0);
  position = 0;
  ASSERT_EQ(proc.ProcJacobian(values.data(), &position), 0);
  ASSERT_EQ(script().calls.size(), 1u);
  EXPECT_EQ(modeOf(0), 4);
}

TEST_F(RatePropertyCalls, DerivativeClassesCallOnceInModeFour) {
  callsOnceWithDerivatives<QZProc_PENTR_MOL_LIQ>("VX55IF_gpidlsx");
  callsOnceWithDerivatives<QZProc_PENTR_MOL_VAP>("VX55IF_gpidvsx");
  callsOnceWithDerivatives<QZProc_PFUGA_LIQ>("VX55IF_gpidlfu");
  callsOnceWithDerivatives<QZProc_PFUGA_VAP>("VX55IF_gpidvfu");
}

}  // namespace
}  // namespace ratepropertytest
