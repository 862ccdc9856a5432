// The two-phase flash submodel's procedure classes against their published facts, each driven through
// a counting object and an equation object for 0, 1 and 3 components; the work arrays of the polymer
// flashes; and the local flash fit at work around a solution (its routine is the call tests' recording
// routine, registered under the name the class asks for).
#include <cstring>
#include <set>
#include <stdexcept>

#include "procedures/two_phase_flash_procedures.h"
#include "tests/procedures/call_fixtures.h"
#include "tests/procedures/class_facts.h"

namespace twophasetest {
namespace {

using namespace classfacts;

// clang-format off
const std::vector<ClassFacts>& classes() {
  static const std::vector<ClassFacts> all = {
      // name, routine, library, inputs, outputs, dimensions, level, list, derivatives, preset, mode,
      // type codes, dimension counts, post-set flags, a call site; the fit's own post-set, pre-call and
      // post-call hooks last
      {"PFLASH", "VX55IF_gpi2fe", "pbx", 3, 5, 3, 2, true, false, true, 100,
       {4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 1, 1, 0, 0, 0},
       {1, 1, 1},
       "T P Z(C) ; Y(C) X(C) VF HV HL", &kChecks<QZProc_PFLASH>},
      {"PFLASHPH", "VX55IF_gpi2ph", "pbx", 3, 6, 3, 2, true, false, true, 100,
       {4, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 0, 1, 1, 0, 0},
       {1, 1, 1},
       "P H Z(C) ; T VF Y(C) X(C) HV HL", &kChecks<QZProc_PFLASHPH>},
      {"PFLASHPV", "VX55IF_gpi2pv", "pbx", 3, 5, 3, 2, true, false, true, 100,
       {4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 1, 1, 0, 0},
       {1, 1, 1},
       "P VF Z(C) ; T Y(C) X(C) HV HL", &kChecks<QZProc_PFLASHPV>},
      {"PFLASHPHP", "VX55IF_gpip2ph", "pbx", 6, 6, 4, 2, true, false, true, 100,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 1, 0, 0, 0, 1, 1, 0, 0},
       {1, 1, 1, 1, 1, 1},
       "P H Z(C) ZMOMC SFLOWC(SEGMENTS) SMOMC ; T VF Y(C) X(C) HV HL", &kChecks<QZProc_PFLASHPHP>},
      {"PFLASHPVP", "VX55IF_gpip2pv", "pbx", 6, 5, 4, 2, true, false, true, 100,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0},
       {1, 1, 1, 1, 1, 1},
       "P VF Z(C) ZMOMC SFLOWC(SEGMENTS) SMOMC ; T Y(C) X(C) HV HL", &kChecks<QZProc_PFLASHPVP>},
      {"PFLASHP_MOL", "VX55IF_gpipfl2", "pbx", 6, 5, 4, 2, true, false, true, 100,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 1, 0, 1, 1, 0, 0, 0},
       {1, 1, 1, 1, 1, 1},
       "T P Z(C) ZMOMC SFLOWC(SEGMENTS) SMOMC ; Y(C) X(C) VF HV HL", &kChecks<QZProc_PFLASHP_MOL>},
      {"PFLASH2_PAR", "VX55IF_gpl2pf", "QZPropMod", 13, 1, 3, 1, true, false, true, 10,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 4},
       {0, 0, 1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
       "T P X(C) Y(C) LF K(C) HL HV RHOML RHOV MWL MWV 0 ; DSID", &kChecks<QZProc_PFLASH2_PAR>, true, true, true},
  };
  return all;
}
// clang-format on

const ClassFacts& factsOf(const std::string& name) {
  for (const ClassFacts& f : classes())
    if (f.name == name) return f;
  throw std::out_of_range(name);
}

TEST(TwoPhaseFlashClasses, TableHoldsTheListedClasses) {
#define QZ_PROCEDURE(NAME, ...) #NAME,
  const std::vector<std::string> rows = {
#include "procedures/two_phase_flash_procedures.def"
  };
#undef QZ_PROCEDURE
  std::vector<std::string> listed;
  for (const ClassFacts& f : classes()) listed.push_back(f.name);
  EXPECT_EQ(rows, listed);
  EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), 7u);
}

class TwoPhaseFlashClass : public proctest::ProcedureTest,
                           public ::testing::WithParamInterface<ClassFacts> {};

TEST_P(TwoPhaseFlashClass, AnswersItsListedFacts) { GetParam().checks->row(GetParam()); }

// With n components a flash states 2n + 3 equations, 2n + 4 when T and VF are both outputs; the
// equation names follow the outputs of the site ([1_l] for Y, [3] for VF in the TP flash).
TEST_P(TwoPhaseFlashClass, CountingAndEquationsAgree) {
  for (int components : {0, 1, 3}) {
    SCOPED_TRACE(std::to_string(components) + " components");
    GetParam().checks->equations(GetParam(), components);
    reset();
  }
}

INSTANTIATE_TEST_SUITE_P(All, TwoPhaseFlashClass, ::testing::ValuesIn(classes()),
                         [](const ::testing::TestParamInfo<ClassFacts>& info) { return info.param.name; });

// Three components and two segments: 4 + 3 + 2 input reals, and 4 + 2 x 3 outputs when T and VF are
// both computed, 3 + 2 x 3 otherwise.
TEST_F(TwoPhaseFlashClass, PolymerFlashWorkArrays) {
  for (auto [name, words] : {std::pair{"PFLASHPHP", 19}, {"PFLASHPVP", 18}, {"PFLASHP_MOL", 18}}) {
    const ClassFacts& f = factsOf(name);
    EXPECT_EQ(f.checks->starts(f, 3).back(), words) << name;
  }
}

// ---- the local flash fit ------------------------------------------------------------------------

using namespace calltest;

class FlashFit : public CallTest {
 protected:
  void SetUp() override {
    CallTest::SetUp();
    tekmo::registerRoutine("QZPropMod", "VX55IF_gpl2pf", &ct_sum, 1);
  }
  // The fit over two components with every variable at 1.0 (the mole fractions and K-values at
  // 0.5), damping switch `damping`: HL at word 9, the switch at 15, DSID at 16.
  void build(int damping) {
    Args args = {scalar(m.var("T")),
                 scalar(m.var("P")),
                 array({2}, m.vars("X", {"1", "2"})),
                 array({2}, m.vars("Y", {"1", "2"})),
                 scalar(m.var("LF")),
                 array({2}, m.vars("K", {"1", "2"}))};
    for (const char* name : {"HL", "HV", "RHOML", "RHOV", "MWL", "MWV"}) args.push_back(scalar(m.var(name)));
    args.push_back(integer(damping));
    args.push_back(scalar(dsid));
    for (const Arg& a : args) {
      if (a.kind == Arg::Kind::Scalar) set(a.var, 1.0);
      for (QZ_VarParamProp* e : a.elements) set(e, 0.5);
    }
    passTwice(fit, args);
    ASSERT_EQ(fit.ArgumentStatus(), 0);
  }
  double outputWord() const { return fit.WorkArray()[fit.ArgumentOffset(13)]; }
  QZ_COMPONENTLISTNAME list;
  Caller m;
  QZ_REALVARIABLE* dsid = m.var("DSID");
  QZProc_PFLASH2_PAR fit{false, QZProc_PFLASH2_PAR::kSetMode, &list};
};

// Before, during and after a solution the routine finds the present DSID in its output word.
TEST_F(FlashFit, RoutineSeesThePresentDsid) {
  build(0);
  set(dsid, 7.0);
  EXPECT_EQ(fit.Precall(true), 0);
  EXPECT_EQ(outputWord(), 7.0);
  set(dsid, 8.0);
  double residual = -1.0;
  int position = 0;
  EXPECT_EQ(fit.ProcResiduals(&residual, &position), 0);
  EXPECT_EQ(outputWord(), 8.0);
  EXPECT_EQ(residual, 0.0);
  set(dsid, 9.0);
  EXPECT_EQ(fit.Postcall(true), 0);
  EXPECT_EQ(outputWord(), 9.0);
  ASSERT_EQ(script().calls.size(), 3u);
  EXPECT_EQ((std::vector<int64_t>{modeOf(0), modeOf(1), modeOf(2)}), (std::vector<int64_t>{1, 0, 2}));
}

// A second pre-call with nothing between calls nothing. The fit returns no derivatives of its own, so
// its routine is handed no derivative area for a pre-call to clear or a post-call to keep.
TEST_F(FlashFit, TwoPreCallsCallOnce) {
  build(1);
  EXPECT_EQ(fit.Precall(true), 0);
  EXPECT_EQ(fit.Precall(true), 0);
  ASSERT_EQ(script().calls.size(), 1u);
  EXPECT_EQ(modeOf(0), 1);
  EXPECT_EQ(script().calls[0].derivatives, nullptr);
  int64_t damping = 0;
  std::memcpy(&damping, fit.WorkArray() + 15, sizeof damping);
  EXPECT_EQ(damping, 1);  // the switch travels as an integer
  EXPECT_EQ(fit.Postcall(true), 0);
  ASSERT_EQ(script().calls.size(), 2u);
  EXPECT_EQ(modeOf(1), 2);
  EXPECT_EQ(script().calls[1].derivatives, nullptr);
}

// The fit writes back what its routine changed among its twelve solver inputs, whatever the host
// says; the damping switch, a constant, has no variable to take a value.
TEST_F(FlashFit, ChangedSolverInputsAreWrittenBack) {
  Controller controller;
  tekmo::setUpdateController(&controller);
  build(0);
  ASSERT_FALSE(tekmo::procedureHostAnswers().postsetInputs);
  script().realEdits = {{9, 0.045}};
  script().integerEdits = {{15, 1}};
  double residual = 0.0;
  int position = 0;
  ASSERT_EQ(fit.ProcResiduals(&residual, &position), 0);
  auto* hl = fit.Variables()[9];
  EXPECT_EQ(hl->Real(), 0.045);
  EXPECT_EQ(controller.notified, (std::vector<QZ_VarParamProp*>{hl}));
}

}  // namespace
}  // namespace twophasetest
