// The electrolyte flash's procedure classes against their published facts, each driven through a
// counting object and an equation object for 0, 1 and 3 components; which inputs the salt-phase
// classes write back; and the equilibrium residuals' arguments with a chemistry whose component list
// differs from the flash's. The routines are the call tests' recording routines, registered under the
// names the classes ask for.
#include <set>
#include <string>

#include "procedures/electrolyte_procedures.h"
#include "tests/procedures/call_fixtures.h"
#include "tests/procedures/class_facts.h"

namespace electrolytetest {
namespace {

using namespace classfacts;

// clang-format off
const std::vector<ClassFacts>& classes() {
  static const std::vector<ClassFacts> all = {
      // name, routine, library, inputs, outputs, dimensions, level, list, derivatives, preset, mode,
      // type codes, dimension counts, post-set flags, a call site (the density at the standard state,
      // the residuals with a chemistry of two components)
      {"PDENS_MOL_SOL_PK", "VX55IF_gpismx", "pbx", 3, 1, 1, 2, true, false, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {0, 0, 1},
       "%T_25 %P_1 W(C) ; RHOS", &kChecks<QZProc_PDENS_MOL_SOL_PK>},
      {"PENTH_MOL_SOL_PK", "VX55IF_gpisex", "pbx", 3, 1, 1, 2, true, false, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {1, 1, 1},
       "T P W(C) ; HS", &kChecks<QZProc_PENTH_MOL_SOL_PK>},
      {"PENTR_MOL_LIQ", "VX55IF_gpidlsx", "pbx", 3, 1, 1, 2, true, true, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {1, 1, 1},
       "T P X(C) ; SL", &kChecks<QZProc_PENTR_MOL_LIQ>},
      {"PENTR_MOL_SOL", "VX55IF_gpissx", "pbx", 3, 1, 1, 2, true, false, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {1, 1, 1},
       "T P W(C) ; SS", &kChecks<QZProc_PENTR_MOL_SOL>},
      {"PENTR_MOL_VAP", "VX55IF_gpidvsx", "pbx", 3, 1, 1, 2, true, true, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {1, 1, 1},
       "T P Y(C) ; SV", &kChecks<QZProc_PENTR_MOL_VAP>},
      {"PEQRESID", "VX55IF_pbxEqResid", "pbx", 5, 1, 3, 2, true, false, false, 0,
       {4, 4, 4, 5, 4, 4}, {0, 0, 1, 1, 1, 0}, {1, 1, 1, 1, 1},
       "T P X(C) $CTYPE(2) STOIC(C) ; EQRESID", &kChecks<QZProc_PEQRESID>},
      {"PSALTRESID", "VX55IF_pbxSaltResid", "pbx", 6, 1, 3, 2, true, false, false, 0,
       {4, 4, 4, 5, 4, 4, 4}, {0, 0, 1, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 1},
       "T P X(C) $CTYPE(2) STOIC(C) SFACTOR ; EQRESID", &kChecks<QZProc_PSALTRESID>},
  };
  return all;
}
// clang-format on

TEST(ElectrolyteClasses, TableHoldsTheListedClasses) {
#define QZ_PROCEDURE(NAME, ...) #NAME,
  const std::vector<std::string> rows = {
#include "procedures/electrolyte_procedures.def"
  };
#undef QZ_PROCEDURE
  std::vector<std::string> listed;
  for (const ClassFacts& f : classes()) listed.push_back(f.name);
  EXPECT_EQ(rows, listed);
  EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), 7u);
}

class ElectrolyteClass : public proctest::ProcedureTest, public ::testing::WithParamInterface<ClassFacts> {};

TEST_P(ElectrolyteClass, AnswersItsListedFacts) { GetParam().checks->row(GetParam()); }

// One equation each; its nonzeros are the output and the solver inputs (no standard-state parameter).
TEST_P(ElectrolyteClass, CountingAndEquationsAgree) {
  for (int components : {0, 1, 3}) {
    SCOPED_TRACE(std::to_string(components) + " components");
    GetParam().checks->equations(GetParam(), components);
    reset();
  }
}

INSTANTIATE_TEST_SUITE_P(All, ElectrolyteClass, ::testing::ValuesIn(classes()),
                         [](const ::testing::TestParamInfo<ClassFacts>& info) { return info.param.name; });

// ---- at work -------------------------------------------------------------------------------------

using namespace calltest;

class ElectrolyteCalls : public CallTest {
 protected:
  QZ_COMPONENTLISTNAME list;
  Caller m;
};

// With the host's write-back on and a routine that moves T and P, the salt enthalpy takes the new
// values; the salt density, whose temperature and pressure may be the standard state, never does.
TEST_F(ElectrolyteCalls, OnlyTheSaltEnthalpyWritesTemperatureAndPressureBack) {
  tekmo::procedureHostAnswers().postsetInputs = true;
  script().realEdits = {{0, 99.0}, {1, 9.0}};
  auto run = [&](auto& proc, const char* routine) {
    tekmo::registerRoutine("pbx", routine, &ct_sum, 2);
    auto* t = m.var("T");
    auto* p = m.var("P");
    set(t, 25.0);
    set(p, 1.0);
    auto w = m.vars("W", {"1", "2"});
    for (auto* e : w) set(e, 0.5);
    passTwice(proc, {scalar(t), scalar(p), array({2}, w), scalar(m.var("OUT"))});
    double residual = 0.0;
    int position = 0;
    EXPECT_EQ(proc.ProcResiduals(&residual, &position), 0);
    return std::pair{t->Real(), p->Real()};
  };
  QZProc_PENTH_MOL_SOL_PK enthalpy(false, 0, &list);
  EXPECT_EQ(run(enthalpy, "VX55IF_gpisex"), (std::pair{99.0, 9.0}));
  QZProc_PDENS_MOL_SOL_PK density(false, 0, &list);
  EXPECT_EQ(run(density, "VX55IF_gpismx"), (std::pair{25.0, 1.0}));
}

// A flash of three components with a chemistry of two: the dimension sizes (3, 2, 3), the component
// types as 40-character fields between the mole fractions and the coefficients, and, with the
// coefficients as parameters, n + 3 nonzeros; the salt residual's slack is input 6, one more column.
TEST_F(ElectrolyteCalls, ResidualsTakeTheChemistrysOwnComponentList) {
  tekmo::registerRoutine("pbx", "VX55IF_pbxEqResid", &ct_sum, 2);
  tekmo::registerRoutine("pbx", "VX55IF_pbxSaltResid", &ct_sum, 2);
  auto x = m.vars("X", {"1", "2", "3"});
  auto ctype = m.texts("CTYPE", {"1", "2"});
  ctype[0]->SetCurrentValue("Ion");
  ctype[1]->SetCurrentValue("Salt");
  std::vector<QZ_VarParamProp*> stoic;
  for (const char* name : {"STOIC1", "STOIC2", "STOIC3"}) stoic.push_back(m.param(name));
  auto* sfactor = m.var("SFACTOR");
  set(sfactor, 0.25);
  const Args common = {scalar(m.var("T")), scalar(m.var("P")), array({3}, x), array({2}, ctype),
                       array({3}, stoic)};

  auto check = [&](auto& counting, auto& proc, const Args& args, int64_t nonzeros) {
    int count = 0;
    pass(counting, args);
    EXPECT_EQ(counting.CountProcedureNonZeros(&m, 8, count), nonzeros);
    EXPECT_EQ(count, 1);
    passTwice(proc, args);
    double residual = 0.0;
    int position = 0;
    ASSERT_EQ(proc.ProcResiduals(&residual, &position), 0);
    const RoutineCall& c = script().calls.back();
    EXPECT_EQ((std::vector<int64_t>(c.inputDims, c.inputDims + 3)), (std::vector<int64_t>{3, 2, 3}));
    const char* fields = reinterpret_cast<const char*>(proc.WorkArray() + 5);
    EXPECT_EQ(std::string(fields, 80),
              std::string("Ion") + std::string(37, ' ') + "Salt" + std::string(36, ' '));
    EXPECT_EQ(proc.ArgumentOffset(4), 15);
  };
  Args equil = common;
  equil.push_back(scalar(m.var("EQRESID")));
  QZProc_PEQRESID countingEquil(true, 0, &list), equilibrium(false, 0, &list);
  check(countingEquil, equilibrium, equil, 3 + 3);

  Args salt = common;
  salt.push_back(scalar(sfactor));
  salt.push_back(scalar(m.var("EQRESID2")));
  QZProc_PSALTRESID countingSalt(true, 0, &list), saltEquilibrium(false, 0, &list);
  check(countingSalt, saltEquilibrium, salt, 3 + 4);
  EXPECT_EQ(saltEquilibrium.ArgumentOffset(5), 18);
  EXPECT_EQ(saltEquilibrium.WorkArray()[18], 0.25);
  EXPECT_EQ(saltEquilibrium.ArgumentOffset(6), 19);
}

}  // namespace
}  // namespace electrolytetest
