// The reactor's procedure classes against their published facts (routine, library, counts, argument
// tables, hooks, SetMode integer), and each class driven through a counting object and an equation
// object with an argument list shaped like one of its call sites.
#include <map>
#include <set>

#include "tests/procedures/reactor_class_checks.h"

namespace reactortest {
namespace {

using namespace classfacts;

// ---- the classes as listed ----------------------------------------------------------------------

// clang-format off
const std::vector<ClassFacts>& classes() {
  // Type codes and dimension counts list the inputs first, then the outputs, and the flags cover
  // the inputs alone. The dimension counts add up to the row's dimensions: PFLASHTV has 3 + 5 = 8
  // codes, and its counts 0 0 1 0 1 1 0 0 sum to 3, for Z, Y and X. In the site text the semicolon
  // parts inputs from outputs. Being static, the list outlives each test, so pointers to its rows
  // stay valid.
  static const std::vector<ClassFacts> all = {
      // name, routine, library, inputs, outputs, dimensions, level, list, derivatives, preset, mode,
      // type codes, dimension counts, post-set flags, a call site
      {"PCHAIRX", "VX55IF_spchrx", "Runvex", 8, 2, 0, 1, false, true, false, 5,
       {4, 4, 4, 4, 4, 4, 4, 2, 4, 4}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 0, 1, 1, 0},
       "1.0 VL F_MAX %V_HEEL_LOC VACT %DEL_VL_LOC %DEL_VU_LOC 1 ; AV_LIQUID FL_OVER",
       &kChecks<QZProc_PCHAIRX>},
      {"PCOPY1", "VX55IF_spcopy1", "runvex", 1, 1, 0, 1, false, false, false, 0,
       {4, 4}, {0, 0}, {0},
       "VF_DIS_X ; VF_DIS", &kChecks<QZProc_PCOPY1>},
      {"PDENS_MOL_LIQP", "VX55IF_gpipden", "pbx", 6, 1, 2, 2, true, false, false, 0,
       {4, 4, 4, 4, 4, 4, 4}, {0, 0, 1, 0, 1, 0, 0}, {1, 1, 1, 1, 1, 1},
       "T P X2_(C) ZMOMC SFLOWC(SEGMENTS) SMOMC ; RHOPOL", &kChecks<QZProc_PDENS_MOL_LIQP>},
      {"PDENS_MOL_VAP", "VX55IF_gpidvmx", "pbx", 3, 1, 1, 2, true, true, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {1, 1, 1},
       "T PBUB Y(C) ; RHOV", &kChecks<QZProc_PDENS_MOL_VAP>},
      {"PDIVIDE", "VX55IF_spdivi", "Runvex", 2, 1, 0, 1, false, true, false, 20,
       {4, 4, 4}, {0, 0, 0}, {1, 1},
       "LF1 LF ; BETA", &kChecks<QZProc_PDIVIDE>},
      {"PFLASHTV", "VX55IF_gpi2tv", "pbx", 3, 5, 3, 2, true, false, true, 100,
       {4, 4, 4, 4, 4, 4, 4, 4}, {0, 0, 1, 0, 1, 1, 0, 0}, {1, 1, 1},
       "T VFBUB Z(C) ; PBUB Y(C) X(C) HVBUB HLBUB", &kChecks<QZProc_PFLASHTV>},
      {"PFLASHTVP", "VX55IF_gpip2tv", "pbx", 6, 5, 4, 2, true, false, true, 100,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {0, 0, 1, 0, 1, 0, 0, 1, 1, 0, 0}, {1, 1, 1, 1, 1, 1},
       "T VF Z(C) ZMOMC SFLOWC(SEGMENTS) SMOMC ; P Y(C) X(C) HV HL", &kChecks<QZProc_PFLASHTVP>},
      {"PL12CHAIRX", "VX55IF_spl12x", "Runvex", 7, 2, 0, 1, false, true, false, 5,
       {4, 4, 4, 4, 4, 4, 4, 4, 4}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 1, 1, 1, 1, 1, 1},
       "1.0 VL1 VL2 F_MAX VACT %DEL_VL1 %DEL_VU_LOC ; AV_L1 FL1_OVER", &kChecks<QZProc_PL12CHAIRX>},
      {"PLEVVES", "VX55IF_splevv", "Runvex", 5, 1, 0, 1, false, true, false, 0,
       {4, 4, 4, 5, 5, 4}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1},
       "LEVEL L DIAM $VSTYPE $HTYPE ; VL_WITH_CAT", &kChecks<QZProc_PLEVVES>},
      {"PLIMIT", "VX55IF_splim", "runvex", 3, 1, 0, 1, false, true, true, 0,
       {4, 4, 4, 4}, {0, 0, 0, 0}, {1, 0, 0},
       "ALPHA ZERO %ALPHA_MAX ; ALPHA_LIM", &kChecks<QZProc_PLIMIT>},
      {"PLMTD", "VX55IF_splmtd", "runvex", 5, 1, 0, 1, false, true, false, 20,
       {4, 4, 4, 4, 5, 4}, {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0},
       "T TMED_IN T TMED_OUT \"Countercurrent\" ; LMTD", &kChecks<QZProc_PLMTD>},
      {"PMINRAMP", "VX55IF_spminrmp", "Runvex", 3, 1, 0, 1, false, true, false, 0,
       {4, 4, 4, 4}, {0, 0, 0, 0}, {1, 1, 1},
       "P_DROPR P P_MIN ; P_DROP", &kChecks<QZProc_PMINRAMP>},
      {"PMOLWEIGHTS", "VX55IF_gpizw0", "pbx", 0, 1, 1, 2, true, false, false, 0,
       {4}, {1}, {},
       "; MWS(C)", &kChecks<QZProc_PMOLWEIGHTS>},
      {"PMOLWEIGHTS_SEG", "VX55IF_gpizsp", "pbx", 0, 1, 1, 2, true, false, false, 0,
       {4}, {1}, {},
       "; MWSEGS(SEGMENTS)", &kChecks<QZProc_PMOLWEIGHTS_SEG>},
      {"PQSPEC", "VX55IF_spqspc", "Runvex", 5, 1, 0, 1, false, true, false, 5,
       {4, 4, 4, 4, 4, 4}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1},
       "QR T T_MIN T_MAX DELTA_T ; Q", &kChecks<QZProc_PQSPEC>},
      {"PRAMP", "VX55IF_spramp", "Tidewell", 5, 1, 0, 1, false, true, false, 0,
       {4, 4, 4, 4, 4, 4}, {0, 0, 0, 0, 0, 0}, {1, 0, 0, 0, 0},
       "VL %VOL_L %VOL_LL ZERO ONE ; VF_BREAK", &kChecks<QZProc_PRAMP>},
      {"PREACTIONPIO_MOL", "VX55IF_gpiprio", "pbx", 7, 4, 17, 2, true, false, false, 0,
       {4, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4}, {0, 0, 1, 2, 3, 2, 1, 1, 2, 3, 2}, {1, 1, 1, 1, 1, 1, 1},
       "T P Z(C) POLSITE(SITES,SITEATTS) POLSITESEG(SEGMENTS,SITES,SITESEGATTS) "
       "CATSITE(SITES,CATSITEATTS) $REACTIONS(REACTIONSET) ; RI(C) RSITE(SITES,SITEATTS) "
       "RSITESEG(SEGMENTS,SITES,SITESEGATTS) RCATSITE(SITES,CATSITEATTS)",
       &kChecks<QZProc_PREACTIONPIO_MOL>},
      {"PREACTIONPZN_MOL", "VX55IF_gpiprzn", "pbx", 8, 5, 19, 2, true, false, false, 0,
       {4, 4, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4, 4}, {0, 0, 1, 2, 3, 1, 2, 1, 1, 2, 3, 1, 2},
       {1, 1, 1, 1, 1, 1, 1, 1},
       "T P X(C) POLSITE(SITES,SITEATTS) POLSITESEG(SEGMENTS,SITES,SITESEGATTS) CATSCALAR(CATATTS) "
       "CATSITE(SITES,CATSITEATTS) $REACTIONS(REACTIONSET) ; RI(C) RSITE(SITES,SITEATTS) "
       "RSITESEG(SEGMENTS,SITES,SITESEGATTS) RCATSCALAR(CATATTS) RCATSITE(SITES,CATSITEATTS)",
       &kChecks<QZProc_PREACTIONPZN_MOL>},
      {"PREACTIONP_MOL", "VX55IF_gpiprxn", "pbx", 6, 3, 9, 2, true, false, false, 0,
       {4, 4, 4, 4, 4, 5, 4, 4, 4}, {0, 0, 1, 1, 2, 1, 1, 1, 2}, {1, 1, 1, 1, 1, 1},
       "T P X1(C) POLSCALAR(ATTS) POLSEG(SEGMENTS,SEGATTS) $REACTIONS(REACTIONSET) ; RI(C) "
       "RSCALAR(ATTS) RSEG(SEGMENTS,SEGATTS)",
       &kChecks<QZProc_PREACTIONP_MOL>, false, true},
      {"PSOLMODE", "VX55IF_spsolmod", "runvex", 0, 1, 0, 2, false, false, false, 0,
       {4}, {0}, {},
       "; SOLMODE", &kChecks<QZProc_PSOLMODE>},
      {"PSURF_TENS", "VX55IF_gpidltx", "pbx", 3, 1, 1, 2, true, true, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {1, 1, 1},
       "T P X(C) ; SUR_TEN", &kChecks<QZProc_PSURF_TENS>},
      {"PTRUECMP2", "VX55IF_gpitr2", "pbx", 3, 5, 4, 2, true, false, false, 0,
       {4, 4, 4, 4, 4, 4, 4, 4}, {0, 0, 1, 1, 1, 1, 0, 0}, {1, 1, 1},
       "T P X(C) ; XLS_TR_L(C) XL_TR_L(C) XS_TR_L(C) SFRAC_L TRRATIO_L", &kChecks<QZProc_PTRUECMP2>},
      {"PVTVOL", "VX55IF_spvtvol", "Runvex", 3, 1, 0, 1, true, true, false, 0,
       {4, 4, 5, 4}, {0, 0, 0, 0}, {1, 1, 1},
       "L DIAM $HTYPE ; V", &kChecks<QZProc_PVTVOL>},
      {"PWETAREAVES", "VX55IF_spwav", "Runvex", 5, 1, 0, 1, false, true, false, 0,
       {4, 4, 4, 5, 5, 4}, {0, 0, 0, 0, 0, 0}, {1, 1, 1, 1, 1},
       "LEVEL L DIAM $VSTYPE $HTYPE ; AWETTED", &kChecks<QZProc_PWETAREAVES>},
  };
  return all;
}
// clang-format on

// The class table has exactly the listed classes.
TEST(ReactorClasses, TableHoldsTheListedClasses) {
// Turns each row of the .def into its quoted name and a comma and drops the other columns, so that
// the include inside the braces below becomes a plain list of strings.
#define QZ_PROCEDURE(NAME, ...) #NAME,
  const std::vector<std::string> rows = {
#include "procedures/reactor_procedures.def"
  };
#undef QZ_PROCEDURE
  std::vector<std::string> listed;
  for (const ClassFacts& f : classes()) listed.push_back(f.name);
  // Vector equality compares order as well as content, so a class added to the .def needs its
  // facts at the same position in classes().
  EXPECT_EQ(rows, listed);
  // The set drops duplicates, so a name entered twice in both lists, which the comparison above
  // would accept, still fails here. The 24 has to move with the table.
  EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), 24u);
}

// Each test gets one row of classes() as its parameter, on top of the common procedure fixture.
class ReactorClass : public proctest::ProcedureTest, public ::testing::WithParamInterface<ClassFacts> {};

// The row's checks pointer leads to the kChecks instance of its own class, which lets one untyped
// test body reach code that is templated on the class.
TEST_P(ReactorClass, AnswersItsListedFacts) { GetParam().checks->row(GetParam()); }

// Counting and equation objects of one call site state the same equations and nonzeros, and the
// dimension list follows the arrays' sizes in argument order; with no components every
// component-indexed array is empty.
TEST_P(ReactorClass, CountingAndEquationsAgree) {
  // With 0 components PFLASHTV still has its scalars T and VFBUB, while Z, Y and X have no
  // elements. Arrays over other indices, such as SFLOWC(SEGMENTS), are not governed by this
  // number.
  for (int components : {3, 0}) {
    SCOPED_TRACE(std::to_string(components) + " components");
    GetParam().checks->equations(GetParam(), components);
    // Both component counts run inside a single test, where SetUp and TearDown do not come between
    // them, so the fixture is reset by hand.
    reset();
  }
}

// The class name becomes the last part of the test name, as in
// All/ReactorClass.AnswersItsListedFacts/PLIMIT. GoogleTest wants these names unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(All, ReactorClass, ::testing::ValuesIn(classes()),
                         [](const ::testing::TestParamInfo<ClassFacts>& info) { return info.param.name; });

// Whether an argument is a constant is the call site's choice: the lower and upper limits of PLIMIT
// are constants at one site, scalars at another, and only scalar solver variables count as nonzeros.
// Call modes each stand-in routine was handed, by routine name.
std::map<std::string, std::vector<int64_t>>& routineModes() {
  // The recording routines are plain functions with no object to write to, so their log has to be
  // reachable globally. Reading with operator[] adds an empty entry for a routine that never ran.
  static std::map<std::string, std::vector<int64_t>> modes;
  return modes;
}

// The arguments do not tell a routine its own name, so the name is a template parameter and each
// name yields a separate function to register. Apart from the mode, the last of the 14 arguments,
// nothing is read or written.
template <const char* Name>
void recordingRoutine(double*, int64_t*, double*, int64_t*, int64_t*, int64_t*, int64_t*, int64_t*, double*,
                      int64_t*, double*, int64_t*, int64_t*, int64_t* mode) {
  routineModes()[Name].push_back(*mode);
}
// Template arguments of this kind must be named arrays with static storage; a string literal is
// not accepted. The text must equal the routine name in the class's row, or the calls would miss
// the recorder and an expected empty log would prove nothing.
constexpr char kReactionP[] = "VX55IF_gpiprxn";
constexpr char kReactionZN[] = "VX55IF_gpiprzn";

class PreCall : public proctest::ProcedureTest {
 protected:
  // Registered routines and the mode log outlast a test object. Without this cleanup a later test
  // in the same process could meet the recorders or old modes. The base version is hidden by the
  // override and has to be called explicitly.
  void TearDown() override {
    tekmo::clearRegisteredRoutines();
    routineModes().clear();
    proctest::ProcedureTest::TearDown();
  }
};

// Only the reaction results by components run their routine before a solution (call type 1), once
// until another type of call is made; after a solution, and for the site-based reaction results,
// the host's own answers stand and no routine runs.
TEST_F(PreCall, ReactionResultsByComponentsRunTheirRoutine) {
  tekmo::registerRoutine("pbx", kReactionP, &recordingRoutine<kReactionP>, 2);
  // The site-based routine is registered too, although no call is expected, so that an unwanted
  // one would show up in the log.
  tekmo::registerRoutine("pbx", kReactionZN, &recordingRoutine<kReactionZN>, 2);
  Caller m;
  // Both procedures are given the address of this one list, so it must live until they are
  // released at the end of the test.
  QZ_COMPONENTLISTNAME list;
  const ClassFacts* byComponents = nullptr;
  const ClassFacts* bySites = nullptr;
  // A name absent from classes() would leave its pointer null, and the site lookup below would
  // dereference it.
  for (const ClassFacts& f : classes()) {
    if (std::string(f.name) == "PREACTIONP_MOL") byComponents = &f;
    if (std::string(f.name) == "PREACTIONPZN_MOL") bySites = &f;
  }
  // The first argument is false for an object that makes calls; LimitSites passes true for one
  // that counts nonzeros. The object is created with new and ended by Release, not by delete.
  auto* p = new QZProc_PREACTIONP_MOL(false, QZProc_PREACTIONP_MOL::kSetMode, &list);
  proctest::passTwice(*p, buildSite(m, byComponents->site, 2).args);
  auto* zn = new QZProc_PREACTIONPZN_MOL(false, QZProc_PREACTIONPZN_MOL::kSetMode, &list);
  proctest::passTwice(*zn, buildSite(m, bySites->site, 2).args);

  EXPECT_EQ(p->Precall(true), 0);
  EXPECT_EQ(routineModes()[kReactionP], (std::vector<int64_t>{1}));
  // No property call may be left open once the pre-call has returned.
  EXPECT_EQ(list.OpenPropertiesCalls(), 0);
  EXPECT_EQ(p->Precall(false), 0);  // skipped: the last call was a pre-call
  EXPECT_EQ(p->Postcall(true), 0);
  EXPECT_EQ(zn->Precall(true), 0);
  EXPECT_EQ(zn->Postcall(true), 0);
  // Checked after the skipped pre-call and the post-call, so the size of 1 shows that neither of
  // them ran the routine again.
  EXPECT_EQ(routineModes()[kReactionP].size(), 1u);
  EXPECT_TRUE(routineModes()[kReactionZN].empty());
  p->Release();
  zn->Release();
  // Read after both releases, so an error reported while the objects are being ended counts as
  // well.
  EXPECT_EQ(proctest::errorCount(), 0u);
}

class LimitSites : public proctest::ProcedureTest {};

TEST_F(LimitSites, PassTheirLimitsDifferently) {
  Caller m;
  // The two flags say whether a limit is passed as a scalar, which is not the same as having a
  // nonzero. In the third site ALPHA_MAX is a parameter: its flag is true, yet only ALPHA, ZERO
  // and ALPHA_LIM count, giving 3. In the first, the constant 0.0001 adds nothing, and I_C0AM, ONE
  // and I_C0AM_LIM make the 3.
  struct LimitSite {
    Args args;
    bool lowerVariable, upperVariable;
    int64_t nonzeros;
  };
  QZ_VarParamProp* one = m.var("ONE");
  QZ_VarParamProp* zero = m.var("ZERO");
  const LimitSite sites[] = {
      {{proctest::scalar(m.var("I_C0AM")), proctest::real(0.0001), proctest::scalar(one),
        proctest::scalar(m.var("I_C0AM_LIM"))},
       false,
       true,
       3},
      {{proctest::scalar(m.var("ALPHA_M_DASH")), proctest::scalar(zero), proctest::real(0.99),
        proctest::scalar(m.var("ALPHA_M_DASH_LIM"))},
       true,
       false,
       3},
      {{proctest::scalar(m.var("ALPHA")), proctest::scalar(zero), proctest::scalar(m.param("ALPHA_MAX")),
        proctest::scalar(m.var("ALPHA_LIM"))},
       true,
       true,
       3},
  };
  for (const LimitSite& s : sites) {
    // A fresh counting object for each site, so no arguments carry over from the site before.
    QZProc_PLIMIT proc(true, QZProc_PLIMIT::kSetMode);
    proctest::pass(proc, s.args);
    int count = 0;
    EXPECT_EQ(proc.CountProcedureNonZeros(&m, 0, count), s.nonzeros);
    // Argument 0 is the value being limited, a scalar variable at all three sites; arguments 1 and
    // 2 are the lower and upper limits.
    EXPECT_TRUE(proc.IsVariableArgument(0));
    EXPECT_EQ(proc.IsVariableArgument(1), s.lowerVariable);
    EXPECT_EQ(proc.IsVariableArgument(2), s.upperVariable);
    // A constant limit still takes its place among the input values, so the number is 3 however
    // the limits are passed.
    EXPECT_EQ(proc.InputValueCount(), 3);
  }
  EXPECT_EQ(proctest::errorCount(), 0u);
}

}  // namespace
}  // namespace reactortest
