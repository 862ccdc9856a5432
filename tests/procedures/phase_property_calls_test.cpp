// The phase-property procedure classes at work: their work-array layouts as the routines receive
// them, the local-model fits around a solution (pre-call, post-call, preset outputs, written-back
// inputs), and how often a routine runs for residual and derivative rows. The routines are the call
// tests' recording routines, registered under the names the classes ask for.
#include <cstring>

#include "procedures/phase_property_procedures.h"
#include "tests/procedures/call_fixtures.h"

namespace phasetest {
namespace {

using namespace calltest;

// An array argument over n elements of a calling model's variables, each set to value.
Arg arrayOf(Caller& m, const char* name, int n, double value = 0.1) {
  std::vector<std::string> names;
  for (int k = 0; k < n; ++k) names.push_back("\"C" + std::to_string(k + 1) + "\"");
  auto elements = m.vars(name, names);
  for (auto* e : elements) set(e, value);
  return array({n}, elements);
}
Arg variable(Caller& m, const char* name, double value = 1.0) {
  auto* v = m.var(name);
  set(v, value);
  return scalar(v);
}

// Where each argument starts and what FinalizeConstruction was given, in words from 0.
struct Layout {
  std::vector<int64_t> starts;
  int firstOutput = 0, words = 0;
  bool operator==(const Layout&) const = default;
};
void PrintTo(const Layout& l, std::ostream* os) {
  for (int64_t s : l.starts) *os << s << " ";
  *os << "; output " << l.firstOutput << ", " << l.words << " words";
}

template <class P>
Layout layoutOf(P& proc, const Args& args) {
  passTwice(proc, args);
  EXPECT_EQ(proc.ArgumentStatus(), 0);
  Layout l{{}, proc.FirstOutputWord(), proc.WorkWords()};
  for (int i = 0; i < P::ArgumentCount(); ++i) l.starts.push_back(proc.ArgumentOffset(i));
  return l;
}

class PhasePropertyLayouts : public ProcedureTest {
 protected:
  QZ_COMPONENTLISTNAME list;
  Caller m;
};

TEST_F(PhasePropertyLayouts, ScalarsArraysAndTheLiquidNumber) {
  QZProc_PENTH_MOL_VAP vapour(false, 0, &list);
  EXPECT_EQ(layoutOf(vapour, {variable(m, "T"), variable(m, "P"), arrayOf(m, "Y", 4), variable(m, "H")}),
            (Layout{{0, 1, 2, 6}, 6, 7}));

  // An empty SEGMENTS takes no word: SMOMC follows ZMOMC, 5 + n words in all.
  const Args polymer = {variable(m, "T"),     variable(m, "P"),        arrayOf(m, "X1", 3),
                        variable(m, "ZMOMC"), arrayOf(m, "SFLOWC", 0), variable(m, "SMOMC"),
                        variable(m, "OUT")};
  const Layout polymerLayout{{0, 1, 2, 5, 6, 6, 7}, 7, 8};
  QZProc_PENTH_MOL_VAPP enthalpy(false, 0, &list);
  EXPECT_EQ(layoutOf(enthalpy, polymer), polymerLayout);
  QZProc_PKLWVALUESP kValue(false, 0, &list);
  EXPECT_EQ(layoutOf(kValue, polymer), polymerLayout);

  // The second liquid's number is a 64-bit integer word, not a real.
  QZProc_PDENS_MASS_LIQL density(false, 0);
  EXPECT_EQ(layoutOf(density, {variable(m, "T"), variable(m, "DSID"), integer(2), variable(m, "RHOML2")}),
            (Layout{{0, 1, 2, 3}, 3, 4}));
  density.PackInputs();
  int64_t liquid = 0;
  std::memcpy(&liquid, density.WorkArray() + 2, sizeof liquid);
  EXPECT_EQ(liquid, 2);

  QZProc_PLWE_PAR fit(false, QZProc_PLWE_PAR::kSetMode, &list);
  Args fitArgs = {variable(m, "T"), variable(m, "P"), arrayOf(m, "X1W", 3)};
  for (const char* name : {"LF1", "LF2", "KLW", "HL1", "HL2", "RHOML1", "RHOML2", "RHOL1", "RHOL2", "MWL1"})
    fitArgs.push_back(variable(m, name));
  fitArgs.push_back(variable(m, "DSID"));
  EXPECT_EQ(layoutOf(fit, fitArgs), (Layout{{0, 1, 2, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}, 15, 16}));
}

// The key components reach the two-liquid fit as the set "0" joined by KEYCOMPS: one element even
// when KEYCOMPS is empty. A text takes five words; a routine that does not take Fortran texts gets
// one length word per element of a text array after it, which moves the outputs.
TEST_F(PhasePropertyLayouts, TwoLiquidFitMovesItsOutputsWithTheKeyComponents) {
  struct Case {
    const char* keycomps;
    bool fortran;
    int nk, outputs;  // n = 2: 17 + 3n + 5 NK, and NK more without Fortran texts
  };
  const Case cases[] = {
      {"", true, 1, 28}, {"A\"B\"", true, 3, 38}, {"", false, 1, 29}, {"A\"B\"", false, 3, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keycomps) + (c.fortran ? ", Fortran" : ", C"));
    tekmo::setRoutineLanguage("QZPropMod", {c.fortran, 1});
    QZ_StrSetValue keys("0\"");
    keys += QZ_StrSetValue(c.keycomps);
    ASSERT_EQ(keys.SetSize(), c.nk);
    std::vector<std::string> labels;
    for (int k = 0; k < keys.SetSize(); ++k) labels.push_back(std::string("\"") + keys.String(k) + "\"");

    Caller m;
    Args args = {variable(m, "T"),   variable(m, "P"),   arrayOf(m, "X1", 2), arrayOf(m, "X2", 2),
                 variable(m, "LF1"), variable(m, "LF2"), arrayOf(m, "K", 2)};
    for (const char* name : {"HL1", "HL2", "RHOML1", "RHOML2", "RHOL1", "RHOL2", "MWL1", "MWL2"})
      args.push_back(variable(m, name));
    args.push_back(scalar(m.textParam("LIQIDMETHOD")));
    args.push_back(array({c.nk}, m.texts("KEYCOMPSA", labels)));
    for (const char* name : {"DSID", "LOCK1", "LOCK2"}) args.push_back(variable(m, name));

    QZProc_PLLEKC_PAR fit(false, QZProc_PLLEKC_PAR::kSetMode, &list);
    const Layout l = layoutOf(fit, args);
    const std::vector<int64_t> inputs = {0, 1, 2, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 18, 23};
    EXPECT_EQ(std::vector<int64_t>(l.starts.begin(), l.starts.begin() + 17), inputs);
    EXPECT_EQ(std::vector<int64_t>(l.starts.begin() + 17, l.starts.end()),
              (std::vector<int64_t>{c.outputs, c.outputs + 1, c.outputs + 2}));
    EXPECT_EQ(l.firstOutput, c.outputs);
    EXPECT_EQ(l.words, c.outputs + 3);
    tekmo::clearRoutineLanguages();
  }
}

// ---- the local-model fits ---------------------------------------------------------------------

class PhasePropertyFits : public CallTest {
 protected:
  void SetUp() override {
    CallTest::SetUp();
    for (const char* routine : {"VX55IF_gplvpr", "VX55IF_gpllwe", "VX55IF_gplllekc"})
      tekmo::registerRoutine("QZPropMod", routine, &ct_sum, 1);
  }
  // The word the routine found in the output's place: the recording routine writes no output.
  template <class P>
  double outputWord(const P& proc) const {
    return proc.WorkArray()[proc.ArgumentOffset(P::InputCount())];
  }
  QZ_COMPONENTLISTNAME list;
  Caller m;
};

// The vapour fit hands its routine the present DSID in every call: before a solution, in an
// evaluation and after it. Its residual row is then DSID minus itself.
TEST_F(PhasePropertyFits, VapourFitFindsThePresentDsidInEveryMode) {
  auto* dsid = m.var("DSID");
  QZProc_PVAPOR_PAR fit(false, QZProc_PVAPOR_PAR::kSetMode, &list);
  passTwice(fit, {variable(m, "T"), variable(m, "P"), arrayOf(m, "Y", 2), scalar(dsid)});

  set(dsid, 7.0);
  EXPECT_EQ(fit.Precall(true), 0);
  EXPECT_EQ(outputWord(fit), 7.0);
  set(dsid, 8.0);
  double residual = -1.0;
  int position = 0;
  EXPECT_EQ(fit.ProcResiduals(&residual, &position), 0);
  EXPECT_EQ(outputWord(fit), 8.0);
  EXPECT_EQ(residual, 0.0);
  set(dsid, 9.0);
  EXPECT_EQ(fit.Postcall(true), 0);
  EXPECT_EQ(outputWord(fit), 9.0);
  ASSERT_EQ(script().calls.size(), 3u);
  EXPECT_EQ((std::vector<int64_t>{modeOf(0), modeOf(1), modeOf(2)}), (std::vector<int64_t>{1, 0, 2}));
  EXPECT_EQ(list.OpenPropertiesCalls(), 0);
}

// A second pre-call with nothing between calls nothing; a post-call with no call on record, or after
// a post-call, calls nothing either. A fit has no derivative area of the routine's to clear.
TEST_F(PhasePropertyFits, RepeatedPreAndPostCallsCallOnce) {
  QZProc_PLWE_PAR fit(false, QZProc_PLWE_PAR::kSetMode, &list);
  Args args = {variable(m, "T"), variable(m, "P"), arrayOf(m, "X1", 2)};
  for (const char* name : {"LF1", "LF2", "KLW", "HL1", "HL2", "RHOML1", "RHOML2", "RHOL1", "RHOL2", "MWL1"})
    args.push_back(variable(m, name));
  args.push_back(variable(m, "DSID"));
  passTwice(fit, args);
  EXPECT_EQ(fit.RoutineDerivatives(), nullptr);

  EXPECT_EQ(fit.Postcall(true), 0);
  EXPECT_TRUE(script().calls.empty());
  EXPECT_EQ(fit.Precall(true), 0);
  EXPECT_EQ(fit.Precall(true), 0);
  ASSERT_EQ(script().calls.size(), 1u);
  EXPECT_EQ(modeOf(0), 1);

  double residual = 0.0;
  int position = 0;
  EXPECT_EQ(fit.ProcResiduals(&residual, &position), 0);
  EXPECT_EQ(fit.Postcall(true), 0);
  EXPECT_EQ(fit.Postcall(true), 0);
  ASSERT_EQ(script().calls.size(), 3u);
  EXPECT_EQ(modeOf(1), 0);
  EXPECT_EQ(modeOf(2), 2);
}

// The liquid-water fit writes back the inputs its routine changed, whatever the host says: HL1 takes
// the new value and is reported; HL2, handed back as it was, and RHOL1, a parameter, stay untouched.
TEST_F(PhasePropertyFits, LiquidWaterFitWritesBackChangedSolverInputs) {
  Controller controller;
  tekmo::setUpdateController(&controller);
  auto* hl1 = m.var("HL1");
  auto* hl2 = m.var("HL2");
  auto* rhol1 = m.param("RHOL1");
  set(hl1, 0.02);
  set(hl2, 0.03);
  set(rhol1, 50.0);
  Args args = {variable(m, "T"),      variable(m, "P"),      arrayOf(m, "X1", 2), variable(m, "LF1"),
               variable(m, "LF2"),    variable(m, "KLW"),    scalar(hl1),         scalar(hl2),
               variable(m, "RHOML1"), variable(m, "RHOML2"), scalar(rhol1),       variable(m, "RHOL2"),
               variable(m, "MWL1"),   variable(m, "DSID")};
  QZProc_PLWE_PAR fit(false, QZProc_PLWE_PAR::kSetMode, &list);
  passTwice(fit, args);
  // n = 2: HL1 at word 7, HL2 at 8, RHOL1 at 11.
  script().realEdits = {{7, 0.045}, {8, 0.03}, {11, 99.0}};
  double residual = 0.0;
  int position = 0;
  ASSERT_EQ(fit.ProcResiduals(&residual, &position), 0);
  EXPECT_EQ(hl1->Real(), 0.045);
  EXPECT_EQ(hl2->Real(), 0.03);
  EXPECT_EQ(rhol1->Real(), 50.0);
  EXPECT_EQ(controller.notified, (std::vector<QZ_VarParamProp*>{hl1}));
}

// The two-liquid fit passes over LIQIDMETHOD (not to be written back, even were it a solver
// variable) and the key components (parameters), and still writes a changed T.
TEST_F(PhasePropertyFits, TwoLiquidFitKeepsItsTextsAndWritesT) {
  auto* t = m.var("T");
  set(t, 60.0);
  SolverText method;
  method.SetCurrentValue("Density");
  auto keys = m.texts("KEYCOMPSA", labels({"0", "A"}));
  keys[0]->SetCurrentValue("0");
  keys[1]->SetCurrentValue("A");
  Args args = {scalar(t),          variable(m, "P"),   arrayOf(m, "X1", 2), arrayOf(m, "X2", 2),
               variable(m, "LF1"), variable(m, "LF2"), arrayOf(m, "K", 2)};
  for (const char* name : {"HL1", "HL2", "RHOML1", "RHOML2", "RHOL1", "RHOL2", "MWL1", "MWL2"})
    args.push_back(variable(m, name));
  args.push_back(scalar(&method));
  args.push_back(array({2}, keys));
  for (const char* name : {"DSID", "LOCK1", "LOCK2"}) args.push_back(variable(m, name));
  QZProc_PLLEKC_PAR fit(false, QZProc_PLLEKC_PAR::kSetMode, &list);
  passTwice(fit, args);
  // n = 2: LIQIDMETHOD at word 18, the key components at 23 and 28.
  script().realEdits = {{0, 75.0}};
  script().textEdits = {{18, "Key components"}, {23, "B"}, {28, "C"}};
  std::vector<double> residuals(3, -1.0);
  int position = 0;
  ASSERT_EQ(fit.ProcResiduals(residuals.data(), &position), 0);
  EXPECT_EQ(t->Real(), 75.0);
  EXPECT_STREQ(method.String(), "Density");
  EXPECT_STREQ(keys[0]->String(), "0");
  EXPECT_STREQ(keys[1]->String(), "A");
  EXPECT_EQ(residuals, (std::vector<double>{0.0, 0.0, 0.0}));  // the outputs were preset
}

// ---- how often a routine runs ----------------------------------------------------------------------

class PhasePropertyCalls : public CallTest {
 protected:
  QZ_COMPONENTLISTNAME list;
  Caller m;
};

// A class that returns derivatives serves a residual and then a derivative request at the same point
// with one call that yields both.
TEST_F(PhasePropertyCalls, DerivativeClassCallsOnceForResidualAndJacobian) {
  tekmo::registerRoutine("pbx", "VX55IF_gpidlhx", &ct_sum, 2);
  script().outputs = {0.5};
  QZProc_PENTH_MOL_LIQ proc(false, 0, &list);
  passTwice(proc, {variable(m, "T"), variable(m, "P"), arrayOf(m, "X1", 2), variable(m, "HL1")});
  double residual = 0.0;
  int position = 0;
  ASSERT_EQ(proc.ProcResiduals(&residual, &position), 0);
  std::vector<double> row(5);
  position = 0;
  ASSERT_EQ(proc.ProcJacobian(row.data(), &position), 0);
  ASSERT_EQ(script().calls.size(), 1u);
  EXPECT_EQ(modeOf(0), 4);
  EXPECT_EQ(row, (std::vector<double>{1.0, -1.0, -2.0, -3.0, -4.0}));  // the routine's, negated
}

// A class that differences calls once for the residual, once per solver input for the derivative
// rows and not at all for a second derivative request at the same point.
TEST_F(PhasePropertyCalls, DifferencingClassCallsOncePerSolverInput) {
  tekmo::registerRoutine("pbx", "VX55IF_gpipenth", &ct_sum, 2);
  script().outputs = {0.5};
  QZProc_PENTH_MOL_LIQP proc(false, 0, &list);
  // T, P, two mole fractions, ZMOMC, one segment flow, SMOMC: 7 solver inputs.
  passTwice(proc, {variable(m, "T"), variable(m, "P"), arrayOf(m, "X1", 2), variable(m, "ZMOMC"),
                   arrayOf(m, "SFLOWC", 1), variable(m, "SMOMC"), variable(m, "HL1")});
  double residual = 0.0;
  int position = 0;
  ASSERT_EQ(proc.ProcResiduals(&residual, &position), 0);
  EXPECT_EQ(script().calls.size(), 1u);
  std::vector<double> row(8);
  position = 0;
  ASSERT_EQ(proc.ProcJacobian(row.data(), &position), 0);
  EXPECT_EQ(script().calls.size(), 8u);
  position = 0;
  ASSERT_EQ(proc.ProcJacobian(row.data(), &position), 0);
  EXPECT_EQ(script().calls.size(), 8u);
  for (size_t k = 0; k < script().calls.size(); ++k) EXPECT_EQ(modeOf(k), 0) << k;
}

}  // namespace
}  // namespace phasetest
