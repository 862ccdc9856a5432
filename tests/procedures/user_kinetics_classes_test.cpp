// The user-reaction submodel's procedure classes against their published facts, each driven through a
// counting object and an equation object for 0, 1 and 3 components with the user-value arrays at sizes
// 0 and 2; the layout of a kinetics call; the interface level and post-call of each block kind; and the
// standard-state enthalpies. The routines are the call tests' recording routines, registered under the
// names the classes ask for.
#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "procedures/user_kinetics_procedures.h"
#include "tests/procedures/call_fixtures.h"
#include "tests/procedures/class_facts.h"

namespace userkineticstest {
namespace {

using namespace classfacts;

// The block's and the reactions' user values and work-space sizes, and the phase fractions and
// volumes, as every kinetics site passes them; DBLKINT and DRREAL over 0 indices, DBLKREAL and DRINT
// over 2.
#define USER_VALUES                                                                                   \
  "F COEF(C,REACTIONSET) DBLKINT(0) DBLKREAL(2) %INTWORK %RELWORK %USERV DRINT(2) DRREAL(0) %INTWRK " \
  "%RELWRK %NRTY BETA VF LF"

// clang-format off
const std::vector<ClassFacts>& classes() {
  static const std::vector<ClassFacts> all = {
      // name, routine, library, inputs, outputs, dimensions, level, list, derivatives, preset, mode,
      // type codes, dimension counts, post-set flags, a call site; the own post-call last
      {"PRKUSR", "VX55IF_sprkusr", "Tidewell", 25, 1, 8, 1, true, false, false, 50,
       {5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 4, 4, 2, 2, 2, 4, 4, 4, 4, 4, 2, 4},
       {0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
       std::vector<int>(25, 1),
       "$BLOCKID $RXID V V_REAC_FR T P Z(C) " USER_VALUES " VV VL %UOM ; RATE(C)",
       &kChecks<QZProc_PRKUSR>, false, false, true},
      {"PRKUSR1", "VX55IF_sprkusr1", "Tidewell", 27, 1, 8, 1, true, false, false, 50,
       {5, 5, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 4, 4, 2, 2, 2, 4, 4, 4, 4, 4, 2, 4},
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
       std::vector<int>(27, 1),
       "$BLOCKID $RXID %IVALIDPHASES PROPCALC V V_REAC_FR T P Z(C) " USER_VALUES " VV VL %UOM ; RATE(C)",
       &kChecks<QZProc_PRKUSR1>, false, false, true},
      {"PRKUSR2", "VX55IF_sprkusr2", "Tidewell", 29, 1, 10, 1, true, false, false, 50,
       {5, 5, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 4, 4, 2, 2, 2, 4, 4, 4, 4, 4, 2, 4},
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
       std::vector<int>(29, 1),
       "$BLOCKID $RXID %IVALIDPHASES PROPCALC V V_REAC_FR T P Z(C) Y(C) X(C) " USER_VALUES " VV VL %UOM ; RATE(C)",
       &kChecks<QZProc_PRKUSR2>, false, false, true},
      {"PRKUSR3", "VX55IF_sprkusr3", "Tidewell", 30, 1, 11, 1, true, false, false, 50,
       {5, 5, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 4, 4, 2, 2, 2, 4, 4, 4, 4, 4, 2, 4},
       {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
       std::vector<int>(30, 1),
       "$BLOCKID $RXID %IVALIDPHASES PROPCALC V V_REAC_FR T P Z(C) Y(C) X1(C) X2(C) " USER_VALUES
       " VV VL %UOM ; RATE(C)",
       &kChecks<QZProc_PRKUSR3>, false, false, true},
      {"PRPUSR", "VX55IF_sprpusr", "Tidewell", 32, 1, 8, 2, true, false, false, 50,
       {5, 5, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 4, 4, 2, 2, 2, 4, 4, 4, 4, 4, 2, 4},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
       std::vector<int>(32, 1),
       "$BLOCKID $RXID %NCTYPE NTUBE L EL XCURR DIAM VOIDAGE RHOM_CAT TCOOL T P Z(C) " USER_VALUES
       " VV VL %UOM ; RATE(C)",
       &kChecks<QZProc_PRPUSR>, false, false, true},
      {"PRADKUSER", "VX55IF_spradkuser", "Tidewell", 28, 1, 8, 1, true, false, false, 50,
       {2, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 4, 4, 2, 2, 2, 4, 4, 4, 2, 2, 4, 4, 4, 4, 4},
       {0, 0, 0, 0, 0, 0, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
       std::vector<int>(28, 1),
       "%STAGENUMBER $BLOCKID $RXID V T P Z(C) " USER_VALUES
       " %DISTI_IHLBAS %DISTI_IHVBAS DISTR_HLDLIQ DISTR_HLDVAP DISTR_TIMLIQ DISTR_TIMVAP ; RATE(C)",
       &kChecks<QZProc_PRADKUSER>},
      {"PBOUSR", "VX55IF_spbousr", "Tidewell", 23, 1, 8, 2, true, false, false, 50,
       {5, 5, 4, 4, 4, 4, 4, 4, 4, 2, 2, 2, 4, 4, 2, 2, 2, 4, 4, 4, 4, 4, 2, 4},
       {0, 0, 0, 0, 1, 0, 2, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1},
       std::vector<int>(23, 1),
       "$BLOCKID $RXID T P Z(C) " USER_VALUES " VV VL %UOM ; RATE(C)",
       &kChecks<QZProc_PBOUSR>, false, false, true},
      {"PENTH_MOLAR", "VX55IF_spenth_molar", "Tidewell", 3, 1, 1, 1, true, false, false, 0,
       {4, 4, 2, 4}, {0, 0, 0, 1}, {0, 0, 0},
       "%T_STD %P_STD 1 ; HV(C)", &kChecks<QZProc_PENTH_MOLAR>},
  };
  return all;
}
// clang-format on

const ClassFacts& factsOf(const std::string& name) {
  for (const ClassFacts& f : classes())
    if (f.name == name) return f;
  throw std::out_of_range(name);
}

TEST(UserKineticsClasses, TableHoldsTheListedClasses) {
#define QZ_PROCEDURE(NAME, ...) #NAME,
  const std::vector<std::string> rows = {
#include "procedures/user_kinetics_procedures.def"
  };
#undef QZ_PROCEDURE
  std::vector<std::string> listed;
  for (const ClassFacts& f : classes()) listed.push_back(f.name);
  EXPECT_EQ(rows, listed);
  EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), 8u);
}

class UserKineticsClass : public proctest::ProcedureTest, public ::testing::WithParamInterface<ClassFacts> {};

TEST_P(UserKineticsClass, AnswersItsListedFacts) { GetParam().checks->row(GetParam()); }

// One equation per component; the user-value arrays at sizes 0 and 2 and then the other way round.
TEST_P(UserKineticsClass, CountingAndEquationsAgree) {
  std::string swapped = GetParam().site;
  for (auto [from, to] : {std::pair{"(0)", "(#)"}, {"(2)", "(0)"}, {"(#)", "(2)"}})
    for (size_t at; (at = swapped.find(from)) != std::string::npos;) swapped.replace(at, 3, to);
  for (const std::string& site : {std::string(GetParam().site), swapped}) {
    ClassFacts f = GetParam();
    f.site = site.c_str();
    for (int components : {0, 1, 3}) {
      SCOPED_TRACE(site + ", " + std::to_string(components) + " components");
      f.checks->equations(f, components);
      reset();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(All, UserKineticsClass, ::testing::ValuesIn(classes()),
                         [](const ::testing::TestParamInfo<ClassFacts>& info) { return info.param.name; });

// Three components, two reactions: texts of 5 words each, then V, V_REAC_FR, T, P, Z over 3 words, F,
// COEF over 6; DBLKINT over 0 indices takes no word and every later argument keeps its place.
TEST_F(UserKineticsClass, EmptyUserValuesTakeNoWords) {
  const ClassFacts& f = factsOf("PRKUSR");
  const std::vector<int64_t> starts = {0,  5,  10, 11, 12, 13, 14, 17, 18, 24, 24, 26, 27, 28,
                                       29, 31, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 43};
  EXPECT_EQ(f.checks->starts(f, 3), starts);
}

// ---- at work -------------------------------------------------------------------------------------

using namespace calltest;

class UserKineticsCalls : public CallTest {
 protected:
  // An equation object of class P over the call site of its facts, every real at 0.5.
  template <class P>
  std::unique_ptr<P, void (*)(P*)> build(const char* name, int components) {
    site = buildSite(m, factsOf(name).site, components);
    for (const Arg& a : site.args) {
      if (a.kind == Arg::Kind::Scalar && dynamic_cast<QZ_REALVARIABLE*>(a.var)) set(a.var, 0.5);
      for (QZ_VarParamProp* e : a.elements)
        if (dynamic_cast<QZ_REALVARIABLE*>(e)) set(e, 0.5);
    }
    std::unique_ptr<P, void (*)(P*)> proc(new P(false, P::kSetMode, &list), [](P* p) { p->Release(); });
    passTwice(*proc, site.args);
    EXPECT_EQ(proc->ArgumentStatus(), 0);
    return proc;
  }
  static int residuals(QZ_ProcedureType& proc) {
    std::vector<double> rows(static_cast<size_t>(proc.OutputCount()));
    int position = 0;
    return proc.ProcResiduals(rows.data(), &position);
  }
  QZ_COMPONENTLISTNAME list;
  Caller m;
  Site site;
};

// COEF goes with the components as its first dimension and the reactions as its second, its elements
// reaction by reaction: (c1, r1), (c2, r1), (c3, r1), (c1, r2), ...
TEST_F(UserKineticsCalls, CoefficientsComponentFastest) {
  tekmo::registerRoutine("Tidewell", "VX55IF_sprkusr", &ct_sum, 1);
  auto proc = build<QZProc_PRKUSR>("PRKUSR", 3);
  const Arg& coef = site.args[8];
  ASSERT_EQ(coef.elements.size(), 6u);
  for (int k = 0; k < 6; ++k) set(coef.elements[k], 10.0 * (k % 3 + 1) + k / 3 + 1);
  ASSERT_EQ(residuals(*proc), 0);
  const double* words = proc->WorkArray() + proc->ArgumentOffset(8);
  EXPECT_EQ(std::vector<double>(words, words + 6), (std::vector<double>{11, 21, 31, 12, 22, 32}));
  const RoutineCall& c = script().calls.back();
  EXPECT_EQ(std::vector<int64_t>(c.inputDims, c.inputDims + 3), (std::vector<int64_t>{3, 3, 2}));
}

// The plug-flow and batch routines are loaded at interface level 2, the column stage's at 1. After an
// evaluation the plug-flow and batch classes' post-call runs the routine although nothing changed;
// the column stage keeps the host's post-call, which calls nothing.
TEST_F(UserKineticsCalls, LevelsAndPostCallsOfTheBlockKinds) {
  struct Case {
    const char *name, *routine;
    int level;
    bool postcall;
  };
  const Case cases[] = {{"PRPUSR", "VX55IF_sprpusr", 2, true},
                        {"PRADKUSER", "VX55IF_spradkuser", 1, false},
                        {"PBOUSR", "VX55IF_spbousr", 2, true},
                        {"PRKUSR2", "VX55IF_sprkusr2", 1, true}};
  auto run = [&](const Case& c, auto* tag) {
    using P = std::remove_pointer_t<decltype(tag)>;
    SCOPED_TRACE(c.name);
    for (int level : {3 - c.level, c.level}) {
      tekmo::clearRegisteredRoutines();
      tekmo::registerRoutine("Tidewell", c.routine, &ct_sum, level);
      script() = {};
      auto proc = build<P>(c.name, 2);
      if (level != c.level) {
        EXPECT_EQ(residuals(*proc), tekmo::kRoutineLevelMismatch);
        continue;
      }
      ASSERT_EQ(residuals(*proc), 0);
      EXPECT_EQ(proc->Postcall(true), 0);
      EXPECT_EQ(proc->Postcall(true), 0);  // one post-call after a solution
      ASSERT_EQ(script().calls.size(), c.postcall ? 2u : 1u);
      if (c.postcall) {
        EXPECT_EQ(modeOf(1), 2);
      }
    }
  };
  run(cases[0], static_cast<QZProc_PRPUSR*>(nullptr));
  run(cases[1], static_cast<QZProc_PRADKUSER*>(nullptr));
  run(cases[2], static_cast<QZProc_PBOUSR*>(nullptr));
  run(cases[3], static_cast<QZProc_PRKUSR2*>(nullptr));
  EXPECT_EQ(errorCount(), 4u);  // the four refused levels
}

// The vapour call: the phase number travels as an integer word; with the host's write-back on, a
// routine that moves the standard temperature, here a solver variable, changes nothing.
TEST_F(UserKineticsCalls, StandardEnthalpiesWriteNothingBack) {
  tekmo::registerRoutine("Tidewell", "VX55IF_spenth_molar", &ct_sum, 1);
  tekmo::procedureHostAnswers().postsetInputs = true;
  Controller controller;
  tekmo::setUpdateController(&controller);
  auto* t = m.var("T_STD");
  set(t, 15.55561);
  auto hv = m.vars("HV", {"1", "2", "3"});
  QZProc_PENTH_MOLAR proc(false, 0, &list);
  passTwice(proc, {scalar(t), scalar(m.param("P_STD")), integer(1), array({3}, hv)});
  script().realEdits = {{0, 25.0}};
  ASSERT_EQ(residuals(proc), 0);
  int64_t phase = 0;
  std::memcpy(&phase, proc.WorkArray() + 2, sizeof phase);
  EXPECT_EQ(phase, 1);
  EXPECT_EQ(t->Real(), 15.55561);
  EXPECT_TRUE(controller.notified.empty());
}

}  // namespace
}  // namespace userkineticstest
