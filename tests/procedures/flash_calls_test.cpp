// The flash procedure classes at work: sizes of their argument lists, texts and constants in the
// work array, write-back past constants, preset outputs, the flash fits around a solution, and
// which classes take differences. The routines are the call tests' recording routine ct_sum,
// registered under the names the classes ask for.
#include <cstring>

#include "procedures/flash_procedures.h"
#include "tests/procedures/call_fixtures.h"

namespace flashtest {
namespace {

using calltest::CallTest;
using calltest::Controller;
using calltest::ct_sum;
using calltest::modeOf;
using calltest::script;
using calltest::set;
using calltest::SolverText;
using proctest::Arg;
using proctest::Args;
using proctest::Caller;
using proctest::scalar;

Arg arrayOf(Caller& m, const char* name, int n, double value = 0.1) {
  std::vector<std::string> names;
  for (int k = 0; k < n; ++k) names.push_back("\"C" + std::to_string(k + 1) + "\"");
  auto elements = m.vars(name, names);
  for (auto* e : elements) set(e, value);
  return proctest::array({n}, elements);
}
Arg variable(Caller& m, const char* name, double value = 1.0) {
  auto* v = m.var(name);
  set(v, value);
  return scalar(v);
}
Arg text(Caller& m, const char* name, const char* value) {
  auto* v = m.textParam(name);
  v->SetCurrentValue(value);
  return scalar(v);
}
// The key components as the callers hand them: the set "0" joined by KEYCOMPS, each element a text.
Arg keyComponents(Caller& m, const char* keycomps) {
  QZ_StrSetValue keys("0\"");
  keys += QZ_StrSetValue(keycomps);
  std::vector<std::string> labels;
  for (int k = 0; k < keys.SetSize(); ++k) labels.push_back(std::string("\"") + keys.String(k) + "\"");
  auto elements = m.texts("KEYCOMPSA", labels);
  for (int k = 0; k < keys.SetSize(); ++k) elements[k]->SetCurrentValue(keys.String(k));
  return proctest::array({keys.SetSize()}, elements);
}

template <class P>
P* make(bool counting, QZ_COMPONENTLISTNAME* list) {
  if constexpr (std::is_constructible_v<P, bool, int, QZ_COMPONENTLISTNAME*>)
    return new P(counting, P::kSetMode, list);
  else
    return new P(counting, P::kSetMode);
}

template <class P>
int64_t nonzerosOf(Caller& m, const Args& args) {
  QZ_COMPONENTLISTNAME list;
  P* proc = make<P>(true, &list);
  proctest::pass(*proc, args);
  int count = 0;
  const int64_t nonzeros = proc->CountProcedureNonZeros(&m, 0, count);
  proc->Release();
  return nonzeros;
}

class FlashSizes : public proctest::ProcedureTest {};

// The key-component argument has one element more than KEYCOMPS; an empty SEGMENTS takes no word.
TEST_F(FlashSizes, KeyComponentsAndSegments) {
  for (auto [keycomps, elements] : {std::pair{"", 1}, std::pair{"A\"", 2}, std::pair{"A\"B\"C\"", 4}}) {
    Caller m;
    QZ_COMPONENTLISTNAME list;
    ::QZProc_PFLASH3KC proc(false, ::QZProc_PFLASH3KC::kSetMode, &list);
    proctest::passTwice(proc,
                        {variable(m, "T"), variable(m, "P"), arrayOf(m, "Z", 2), text(m, "RIGOR", "FULL"),
                         text(m, "LIQIDMETHOD", "Density"), keyComponents(m, keycomps), arrayOf(m, "Y", 2),
                         arrayOf(m, "X1", 2), arrayOf(m, "X2", 2), variable(m, "VF"), variable(m, "LF2"),
                         variable(m, "HV"), variable(m, "HL1"), variable(m, "HL2")});
    ASSERT_EQ(proc.ArgumentStatus(), 0);
    EXPECT_EQ(proc.Dimension(1), elements) << keycomps;
    EXPECT_EQ(proc.ArgumentOffset(6), 14 + 5 * elements) << keycomps;  // T, P, Z, two texts, the keys
  }
  Caller m;
  QZ_COMPONENTLISTNAME list;
  ::QZProc_PFLASH3P_MOL proc(false, 100, &list);
  proctest::passTwice(proc, {variable(m, "T"), variable(m, "P"), arrayOf(m, "Z", 2), variable(m, "ZMOMC"),
                             arrayOf(m, "SFLOWC", 0), variable(m, "SMOMC"), arrayOf(m, "Y", 2),
                             arrayOf(m, "X1", 2), arrayOf(m, "X2", 2), variable(m, "VF"), variable(m, "LF2"),
                             variable(m, "HV"), variable(m, "HL1"), variable(m, "HL2")});
  EXPECT_EQ(proc.Dimension(1), 0);
  EXPECT_EQ(proc.ArgumentOffset(5), 5);  // SMOMC right after ZMOMC
  EXPECT_EQ(proc.ArgumentOffset(6), 6);
  EXPECT_EQ(proc.WorkWords(), 6 + 3 * 2 + 5);
}

TEST_F(FlashSizes, WordsAndNonzeros) {
  Caller m;
  // The free-water fit with 5 components: 30 input words, its output at word 30.
  QZ_COMPONENTLISTNAME list;
  ::QZProc_PFLASH2W_PAR fit(false, ::QZProc_PFLASH2W_PAR::kSetMode, &list);
  Args fitArgs = {variable(m, "T"),   variable(m, "P"),   arrayOf(m, "X1", 5), arrayOf(m, "Y", 5),
                  variable(m, "LF1"), variable(m, "LF2"), arrayOf(m, "K1", 5)};
  for (const char* name :
       {"K2W", "HL1", "HL2", "HV", "RHOML1", "RHOML2", "RHOL1", "RHOL2", "RHOV", "MWL1", "MWV"})
    fitArgs.push_back(variable(m, name));
  fitArgs.push_back(variable(m, "DSID"));
  proctest::passTwice(fit, fitArgs);
  EXPECT_EQ(fit.FirstOutputWord(), 30);
  EXPECT_EQ(fit.WorkWords(), 31);

  // The free-water flash with 3 components and T, P, Z solver variables: 14 equations of 6 entries.
  EXPECT_EQ(nonzerosOf<::QZProc_PFLASH3>(
                m, {variable(m, "T"), variable(m, "P"), arrayOf(m, "Z", 3), text(m, "RIGOR", "DECANT"),
                    arrayOf(m, "Y", 3), arrayOf(m, "X1", 3), arrayOf(m, "X2", 3), variable(m, "VF"),
                    variable(m, "LF2"), variable(m, "HV"), variable(m, "HL1"), variable(m, "HL2")}),
            84);

  // The Murphree relations with a lock variable or the constant 0.0 in its place.
  for (int n : {1, 3}) {
    auto murphree = [&](Arg lock) {
      return nonzerosOf<::QZProc_PYKX_MURPHREE>(
          m, {arrayOf(m, "Y", n), arrayOf(m, "X", n), arrayOf(m, "EFF", n), lock, arrayOf(m, "YIN", n),
              variable(m, "T"), variable(m, "P"), text(m, "VALIDPHASES", "Vapor-Liquid"),
              arrayOf(m, "RESID", n)});
    };
    EXPECT_EQ(murphree(variable(m, "LOCK1")), n * (4 * n + 4)) << n;
    EXPECT_EQ(murphree(proctest::real(0.0)), n * (4 * n + 3)) << n;
  }
  auto local = [&](Arg lock) {
    return nonzerosOf<::QZProc_PYKX_MURPHREEL>(
        m, {variable(m, "Y"), variable(m, "X"), variable(m, "EFF"), lock, variable(m, "YIN"),
            variable(m, "T"), variable(m, "P"), proctest::text("A"), variable(m, "DSID"),
            proctest::integer(1), variable(m, "RESID")});
  };
  EXPECT_EQ(local(variable(m, "LOCK1")), 9);
  EXPECT_EQ(local(proctest::real(0.0)), 8);
}

// ---- the routine's view of a call ---------------------------------------------------------------

class FlashCalls : public CallTest {
 protected:
  QZ_COMPONENTLISTNAME list;
  Caller m;
};

// The local relation keeps the component name it was handed from the set iterator after the
// iterator has moved on, and packs the liquid index as a 64-bit integer.
TEST_F(FlashCalls, LocalRelationPacksTheComponentNameAndTheLiquidIndex) {
  tekmo::registerRoutine("QZPropMod", "VX55IF_spykxl", &ct_sum, 1);
  ::QZProc_PYKXL proc(false, 0, &list);
  const Args before = {variable(m, "Y"),     variable(m, "X2"), variable(m, "EFF2"),
                       variable(m, "LOCK2"), variable(m, "T"),  variable(m, "P")};
  const Args after = {variable(m, "DSID"), proctest::integer(2), variable(m, "RESID")};
  QZ_StringSetIter it(QZ_StrSetValue("WATER\"METHANOL\""));
  for (int pass = 0; pass < 2; ++pass) {
    it.Reset();
    it.Next();
    it.Next();
    proctest::pass(proc, before);
    proc.AddConstantArgument(it);
    it.Next();  // past the end
    proctest::pass(proc, after);
    proc.EndArgumentPass();
  }
  double residual = 0.0;
  int position = 0;
  ASSERT_EQ(proc.ProcResiduals(&residual, &position), 0);
  ASSERT_EQ(script().calls.size(), 1u);
  const char* field = reinterpret_cast<const char*>(proc.WorkArray() + proc.ArgumentOffset(6));
  EXPECT_EQ(std::string(field, 40), "METHANOL" + std::string(32, ' '));
  int64_t liquid = 0;
  std::memcpy(&liquid, proc.WorkArray() + proc.ArgumentOffset(8), sizeof liquid);
  EXPECT_EQ(liquid, 2);
}

// With the host writing inputs back, the walk stays paired past the constant 0.0 in the lock
// value's place: T gets T's word and P gets P's.
TEST_F(FlashCalls, WriteBackStaysPairedPastAConstant) {
  tekmo::registerRoutine("QZPropMod", "VX55IF_spykxD", &ct_sum, 1);
  tekmo::procedureHostAnswers().postsetInputs = true;
  auto* t = m.var("T");
  auto* p = m.var("P");
  set(t, 80.0);
  set(p, 1.0);
  ::QZProc_PYKX proc(false, 0, &list);
  proctest::passTwice(
      proc, {arrayOf(m, "Y", 2), arrayOf(m, "X", 2), arrayOf(m, "EFF", 2), proctest::real(0.0), scalar(t),
             scalar(p), text(m, "VALIDPHASES", "Vapor-Liquid"), arrayOf(m, "RESID", 2)});
  // Words: Y 0-1, X 2-3, EFF 4-5, the lock value 6, T 7, P 8.
  script().realEdits = {{6, 0.5}, {7, 81.0}, {8, 1.5}};
  script().outputs = {0.0, 0.0};
  std::vector<double> residuals(2);
  int position = 0;
  ASSERT_EQ(proc.ProcResiduals(residuals.data(), &position), 0);
  EXPECT_EQ(t->Real(), 81.0);
  EXPECT_EQ(p->Real(), 1.5);
}

// The three-phase fit writes back a changed T and a changed key component, compared with its own
// element; the damping switch (a constant) and LIQIDMETHOD are passed over, even as solver variables.
TEST_F(FlashCalls, ThreePhaseFitWritesBackPastItsConstantAndMethod) {
  tekmo::registerRoutine("QZPropMod", "VX55IF_gpl3pfkc", &ct_sum, 1);
  auto* t = m.var("T");
  set(t, 60.0);
  SolverText method, zero, key;
  method.SetCurrentValue("Density");
  zero.SetCurrentValue("0");
  key.SetCurrentValue("A");
  Args args = {scalar(t),           variable(m, "P"),    arrayOf(m, "X1", 2),
               arrayOf(m, "X2", 2), arrayOf(m, "Y", 2),  variable(m, "LF1"),
               variable(m, "LF2"),  arrayOf(m, "K1", 2), arrayOf(m, "K2", 2)};
  for (const char* name :
       {"HL1", "HL2", "HV", "RHOML1", "RHOML2", "RHOL1", "RHOL2", "RHOV", "MWL1", "MWL2", "MWV"})
    args.push_back(variable(m, name));
  args.push_back(proctest::integer(1));
  args.push_back(scalar(&method));
  args.push_back(proctest::array({2}, {&zero, &key}));
  for (const char* name : {"DSID", "LOCK1", "LOCK2"}) args.push_back(variable(m, name));
  ::QZProc_PFLASH3KC_PAR fit(false, ::QZProc_PFLASH3KC_PAR::kSetMode, &list);
  proctest::passTwice(fit, args);
  // n = 2: T 0, the switch 25, LIQIDMETHOD 26, the key components 31 and 36.
  ASSERT_EQ(fit.ArgumentOffset(20), 25);
  ASSERT_EQ(fit.ArgumentOffset(22), 31);
  script().realEdits = {{0, 70.0}};
  script().integerEdits = {{25, 0}};
  script().textEdits = {{26, "Key components"}, {31, "0"}, {36, "B"}};
  std::vector<double> residuals(3);
  int position = 0;
  ASSERT_EQ(fit.ProcResiduals(residuals.data(), &position), 0);
  EXPECT_EQ(t->Real(), 70.0);
  EXPECT_STREQ(method.String(), "Density");
  EXPECT_STREQ(zero.String(), "0");
  EXPECT_STREQ(key.String(), "B");
  EXPECT_EQ(fit.ConstantInteger(20), 1);
}

// Key-component and free-water flashes hand their routine the outputs' present values whatever the
// host says; the polymer flashes only when the host presets outputs.
TEST_F(FlashCalls, PresetOutputs) {
  for (const char* routine : {"VX55IF_gpi3fhkc", "VX55IF_gpipfl3", "VX55IF_gpi3fh"})
    tekmo::registerRoutine("pbx", routine, &ct_sum, 2);
  for (bool host : {false, true}) {
    SCOPED_TRACE(host ? "host presets" : "host does not preset");
    tekmo::procedureHostAnswers().presetOutputs = host;
    const Args outputs = {arrayOf(m, "Y", 1),      arrayOf(m, "X1", 1), arrayOf(m, "X2", 1),
                          variable(m, "VF", 0.25), variable(m, "LF2"),  variable(m, "HV"),
                          variable(m, "HL1"),      variable(m, "HL2")};
    auto vfWord = [](const QZ_ProcedureType& proc, int64_t w) { return proc.WorkArray()[w]; };
    auto call = [](QZ_ProcedureType& proc) {
      std::vector<double> rows(8);
      int position = 0;
      EXPECT_GE(proc.ProcResiduals(rows.data(), &position), 0);
    };
    Args kc = {variable(m, "T"),
               variable(m, "P"),
               arrayOf(m, "Z", 1),
               text(m, "RIGOR", "FULL"),
               text(m, "LIQIDMETHOD", "Density"),
               keyComponents(m, "")};
    Args polymer = {variable(m, "T"),     variable(m, "P"),        arrayOf(m, "Z", 1),
                    variable(m, "ZMOMC"), arrayOf(m, "SFLOWC", 1), variable(m, "SMOMC")};
    Args water = {variable(m, "T"), variable(m, "P"), arrayOf(m, "Z", 1), text(m, "RIGOR", "DECANT")};
    for (Args* a : {&kc, &polymer, &water}) a->insert(a->end(), outputs.begin(), outputs.end());
    ::QZProc_PFLASH3KC keyed(false, 100, &list);
    ::QZProc_PFLASH3P_MOL polymerFlash(false, 100, &list);
    ::QZProc_PFLASH3 freeWater(false, 100, &list);
    proctest::passTwice(keyed, kc);
    proctest::passTwice(polymerFlash, polymer);
    proctest::passTwice(freeWater, water);
    call(keyed);
    call(polymerFlash);
    call(freeWater);
    // VF is the fourth output: after the three one-element compositions.
    EXPECT_EQ(vfWord(keyed, keyed.ArgumentOffset(9)), 0.25);
    EXPECT_EQ(vfWord(polymerFlash, polymerFlash.ArgumentOffset(9)), host ? 0.25 : 0.0);
    EXPECT_EQ(vfWord(freeWater, freeWater.ArgumentOffset(7)), 0.25);
  }
}

// A changed rigour text alone is a changed input: the next evaluation calls the routine.
TEST_F(FlashCalls, RigourChangeCallsAgain) {
  tekmo::registerRoutine("pbx", "VX55IF_gpi3fh", &ct_sum, 2);
  auto* rigor = m.textParam("RIGOR");
  rigor->SetCurrentValue("DECANT");
  ::QZProc_PFLASH3 proc(false, 100, &list);
  proctest::passTwice(proc, {variable(m, "T"), variable(m, "P"), arrayOf(m, "Z", 1), scalar(rigor),
                             arrayOf(m, "Y", 1), arrayOf(m, "X1", 1), arrayOf(m, "X2", 1), variable(m, "VF"),
                             variable(m, "LF2"), variable(m, "HV"), variable(m, "HL1"), variable(m, "HL2")});
  std::vector<double> rows(8);
  int position = 0;
  proc.ProcResiduals(rows.data(), &position);
  position = 0;
  proc.ProcResiduals(rows.data(), &position);
  EXPECT_EQ(script().calls.size(), 1u);
  rigor->SetCurrentValue("FULL");
  position = 0;
  proc.ProcResiduals(rows.data(), &position);
  EXPECT_EQ(script().calls.size(), 2u);
}

// Two pre-calls call once; a post-call after a post-call, or with no call on record, calls nothing.
TEST_F(FlashCalls, FitPreAndPostCalls) {
  tekmo::registerRoutine("QZPropMod", "VX55IF_gpl2pw", &ct_sum, 1);
  Args args = {variable(m, "T"),   variable(m, "P"),   arrayOf(m, "X1", 2), arrayOf(m, "Y", 2),
               variable(m, "LF1"), variable(m, "LF2"), arrayOf(m, "K1", 2)};
  for (const char* name :
       {"K2W", "HL1", "HL2", "HV", "RHOML1", "RHOML2", "RHOL1", "RHOL2", "RHOV", "MWL1", "MWV"})
    args.push_back(variable(m, name));
  args.push_back(variable(m, "DSID"));
  ::QZProc_PFLASH2W_PAR fit(false, ::QZProc_PFLASH2W_PAR::kSetMode, &list);
  proctest::passTwice(fit, args);
  EXPECT_EQ(fit.Postcall(true), 0);
  EXPECT_TRUE(script().calls.empty());
  EXPECT_EQ(fit.Precall(true), 0);
  EXPECT_EQ(fit.Precall(true), 0);
  EXPECT_EQ(fit.Postcall(true), 0);
  EXPECT_EQ(fit.Postcall(true), 0);
  ASSERT_EQ(script().calls.size(), 2u);
  EXPECT_EQ(modeOf(0), 1);
  EXPECT_EQ(modeOf(1), 2);
}

// With the host answering that routines return no derivatives, the classes that return their own
// make one call in mode 4 for a residual and a derivative request; the others one call for the
// residual and one per solver input for the derivatives.
template <class P>
std::vector<int64_t> modesOf(const Args& args, QZ_COMPONENTLISTNAME* list) {
  script() = {};
  P* proc = make<P>(false, list);
  proctest::passTwice(*proc, args);
  script().outputs = std::vector<double>(static_cast<size_t>(proc->OutputValueCount()), 0.5);
  std::vector<double> rows(64);
  int position = 0;
  EXPECT_GE(proc->ProcResiduals(rows.data(), &position), 0);
  position = 0;
  EXPECT_GE(proc->ProcJacobian(rows.data(), &position), 0);
  proc->Release();
  std::vector<int64_t> modes;
  for (size_t k = 0; k < script().calls.size(); ++k) modes.push_back(modeOf(k));
  return modes;
}

TEST_F(FlashCalls, WhichClassesTakeDifferences) {
  for (const char* routine :
       {"VX55IF_spykxD", "VX55IF_spykx_murphreeD", "VX55IF_spykxw", "VX55IF_spykx_murphreew"})
    tekmo::registerRoutine("QZPropMod", routine, &ct_sum, 1);
  tekmo::registerRoutine("pbx", "VX55IF_gpid0kx", &ct_sum, 2);
  tekmo::registerRoutine("pbx", "VX55IF_spykxp", &ct_sum, 1);
  const std::vector<int64_t> once = {4};
  // One component: K-values over T, P, X, Y; relations over Y, X, EFF, (YIN,) T, P, the lock a constant.
  EXPECT_EQ(modesOf<::QZProc_PKVALUES>({variable(m, "T"), variable(m, "P"), arrayOf(m, "X", 1),
                                        arrayOf(m, "Y", 1), arrayOf(m, "K", 1)},
                                       &list),
            once);
  const Arg phases = text(m, "VALIDPHASES", "Vapor-Liquid");
  EXPECT_EQ(modesOf<::QZProc_PYKX>(
                {arrayOf(m, "Y", 1), arrayOf(m, "X", 1), arrayOf(m, "EFF", 1), proctest::real(0.0),
                 variable(m, "T"), variable(m, "P"), phases, arrayOf(m, "RESID", 1)},
                &list),
            once);
  EXPECT_EQ(modesOf<::QZProc_PYKX_MURPHREE>(
                {arrayOf(m, "Y", 1), arrayOf(m, "X", 1), arrayOf(m, "EFF", 1), proctest::real(0.0),
                 arrayOf(m, "YIN", 1), variable(m, "T"), variable(m, "P"), phases, arrayOf(m, "RESID", 1)},
                &list),
            once);
  EXPECT_EQ(
      modesOf<::QZProc_PYKXP>({arrayOf(m, "Y", 1), arrayOf(m, "X", 1), arrayOf(m, "EFF", 1),
                               proctest::real(0.0), variable(m, "T"), variable(m, "P"), variable(m, "ZMOMC"),
                               arrayOf(m, "SFLOWC", 1), variable(m, "SMOMC"), phases, arrayOf(m, "RESID", 1)},
                              &list),
      std::vector<int64_t>(1 + 8, 0));
  EXPECT_EQ(modesOf<::QZProc_PYKX_WAT>({arrayOf(m, "Y", 1), arrayOf(m, "X1", 1), arrayOf(m, "EFF1", 1),
                                        variable(m, "T"), variable(m, "P"), arrayOf(m, "RESID", 1)},
                                       &list),
            std::vector<int64_t>(1 + 5, 0));
  EXPECT_EQ(modesOf<::QZProc_PYKX_MURPHREE_WAT>(
                {arrayOf(m, "Y", 1), arrayOf(m, "X1", 1), arrayOf(m, "EFF1", 1), arrayOf(m, "YIN", 1),
                 variable(m, "T"), variable(m, "P"), arrayOf(m, "RESID", 1)},
                &list),
            std::vector<int64_t>(1 + 6, 0));
}

}  // namespace
}  // namespace flashtest
