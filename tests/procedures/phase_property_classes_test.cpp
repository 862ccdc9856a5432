// The phase-property procedure classes against their published facts (routine, library, counts,
// argument tables, hooks, SetMode integer), and each class driven through a counting object and an
// equation object with an argument list shaped like one of its call sites, for 0, 1 and 3 components.
#include <map>
#include <set>

#include "tests/procedures/phase_property_class_checks.h"

namespace phasetest {
namespace {

using namespace classfacts;

// clang-format off
const std::vector<ClassFacts>& classes() {
  // Built once, on the first call; callers share it by const reference. In each row the type codes
  // and the dimension counts have inputs + outputs entries, the post-set flags have one per input,
  // and the dimension counts add up to the dimensions column. PKLLVALUES has 4 + 1 = 5 codes, and
  // 0 + 0 + 1 + 1 + 1 = 3 dimensions. Code 2 stands where the call site passes an integer constant
  // and code 5 where it passes a text marked with $. Rows that stop after the checks pointer leave
  // the three hook flags at their defaults.
  static const std::vector<ClassFacts> all = {
      // name, routine, library, inputs, outputs, dimensions, level, list, derivatives, preset, mode,
      // type codes, dimension counts, post-set flags, a call site; the fits' own post-set, pre-call
      // and post-call hooks last
      // vapour
      {"PENTH_MOL_VAP", "VX55IF_gpidvhx", "pbx", 3, 1, 1, 2, true, true, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {1, 1, 1},
       "T P Y(C) ; H", &kChecks<QZProc_PENTH_MOL_VAP>},
      {"PMOLWEIGHT", "VX55IF_gpi0wx", "pbx", 1, 1, 1, 2, true, false, false, 0,
       {4, 4}, {1, 0}, {1},
       "Y(C) ; MW", &kChecks<QZProc_PMOLWEIGHT>},
      {"PENTH_MOL_VAPP", "VX55IF_gpipenthv", "pbx", 6, 1, 2, 2, true, false, false, 0,
       {4, 4, 4, 4, 4, 4, 4}, {0, 0, 1, 0, 1, 0, 0}, {1, 1, 1, 1, 1, 1},
       "T P Y(C) ZMOMC SFLOWC(SEGMENTS) SMOMC ; H", &kChecks<QZProc_PENTH_MOL_VAPP>},
      {"PDENS_MOL_VAPP", "VX55IF_gpipdenv", "pbx", 6, 1, 2, 2, true, false, false, 0,
       {4, 4, 4, 4, 4, 4, 4}, {0, 0, 1, 0, 1, 0, 0}, {1, 1, 1, 1, 1, 1},
       "T P Y(C) ZMOMC SFLOWC(SEGMENTS) SMOMC ; RHO", &kChecks<QZProc_PDENS_MOL_VAPP>},
      {"PDENS_MOL_VAPL", "VX55IF_pbxvmx", "QZPropMod", 3, 1, 0, 1, false, true, false, 0,
       {4, 4, 4, 4}, {0, 0, 0, 0}, {1, 1, 1},
       "T P DSID ; RHO", &kChecks<QZProc_PDENS_MOL_VAPL>},
      {"PENTH_MOL_VAPL", "VX55IF_pbxvex", "QZPropMod", 4, 1, 1, 1, false, true, false, 0,
       {4, 4, 4, 4, 4}, {0, 0, 1, 0, 0}, {1, 1, 1, 1},
       "T P Y(C) DSID ; H", &kChecks<QZProc_PENTH_MOL_VAPL>},
      {"PVAPOR_PAR", "VX55IF_gplvpr", "QZPropMod", 3, 1, 1, 1, true, false, true, 5,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {1, 1, 1},
       "T P Y(C) ; DSID", &kChecks<QZProc_PVAPOR_PAR>, false, true, true},
      // liquid with free water
      {"PLWE_PAR", "VX55IF_gpllwe", "QZPropMod", 13, 1, 1, 1, true, false, false, 10,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}, {0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
       "T P X1(C) LF1 LF2 KLW HL1 HL2 RHOML1 RHOML2 RHOL1 RHOL2 MWL1 ; DSID", &kChecks<QZProc_PLWE_PAR>,
       true, true, true},
      {"PDENS_MOL_LIQ", "VX55IF_gpidlmx", "pbx", 3, 1, 1, 2, true, true, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {1, 1, 1},
       "T P X1(C) ; RHOL1", &kChecks<QZProc_PDENS_MOL_LIQ>},
      {"PENTH_MOL_LIQ", "VX55IF_gpidlhx", "pbx", 3, 1, 1, 2, true, true, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {1, 1, 1},
       "T P X1(C) ; HL1", &kChecks<QZProc_PENTH_MOL_LIQ>},
      {"PENTH_MOL_LIQP", "VX55IF_gpipenth", "pbx", 6, 1, 2, 2, true, false, false, 0,
       {4, 4, 4, 4, 4, 4, 4}, {0, 0, 1, 0, 1, 0, 0}, {1, 1, 1, 1, 1, 1},
       "T P X1(C) ZMOMC SFLOWC(SEGMENTS) SMOMC ; HL1", &kChecks<QZProc_PENTH_MOL_LIQP>},
      {"PDENS_MASS_LIQL", "VX55IF_pbxldx", "QZPropMod", 3, 1, 0, 1, false, true, false, 0,
       {4, 4, 2, 4}, {0, 0, 0, 0}, {1, 1, 0},
       "T DSID 2 ; RHOML2", &kChecks<QZProc_PDENS_MASS_LIQL>},
      {"PENTH_MOL_LIQL", "VX55IF_pbxlex", "QZPropMod", 4, 1, 1, 1, false, true, false, 0,
       {4, 4, 4, 2, 4}, {0, 1, 0, 0, 0}, {1, 1, 1, 0},
       "T X1(C) DSID 1 ; HL1", &kChecks<QZProc_PENTH_MOL_LIQL>},
      {"PMOLWEIGHTL", "VX55IF_pbx0wx", "QZPropMod", 2, 1, 1, 1, false, true, false, 0,
       {4, 4, 4}, {1, 0, 0}, {1, 1},
       "X1(C) DSID ; MWL1", &kChecks<QZProc_PMOLWEIGHTL>},
      {"PENTH_MOL_WAT", "VX55IF_gpidlhw", "pbx", 2, 1, 0, 2, true, true, false, 0,
       {4, 4, 4}, {0, 0, 0}, {1, 1},
       "T P ; HL2", &kChecks<QZProc_PENTH_MOL_WAT>},
      {"PDENS_MOL_WAT", "VX55IF_gpidlmw", "pbx", 2, 1, 0, 2, true, true, false, 0,
       {4, 4, 4}, {0, 0, 0}, {1, 1},
       "T P ; RHOL2", &kChecks<QZProc_PDENS_MOL_WAT>},
      {"PENTH_MOL_WATL", "VX55IF_pbxwex", "QZPropMod", 2, 1, 0, 1, false, true, false, 0,
       {4, 4, 4}, {0, 0, 0}, {1, 1},
       "T DSID ; HL2", &kChecks<QZProc_PENTH_MOL_WATL>},
      {"PDENS_MASS_WATL", "VX55IF_pbxwdx", "QZPropMod", 2, 1, 0, 1, false, true, false, 0,
       {4, 4, 4}, {0, 0, 0}, {1, 1},
       "T DSID ; RHOML2", &kChecks<QZProc_PDENS_MASS_WATL>},
      {"PKLWVALUES", "VX55IF_gpiklw", "pbx", 3, 1, 1, 2, true, false, false, 0,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {1, 1, 1},
       "T P X1(C) ; KLW", &kChecks<QZProc_PKLWVALUES>},
      {"PKLWVALUESP", "VX55IF_gpipklw", "pbx", 6, 1, 2, 2, true, false, false, 0,
       {4, 4, 4, 4, 4, 4, 4}, {0, 0, 1, 0, 1, 0, 0}, {1, 1, 1, 1, 1, 1},
       "T P X1(C) ZMOMC SFLOWC(SEGMENTS) SMOMC ; KLW", &kChecks<QZProc_PKLWVALUESP>},
      {"PKLWVALUEL", "VX55IF_pbxklw", "QZPropMod", 2, 1, 0, 1, false, true, false, 0,
       {4, 4, 4}, {0, 0, 0}, {1, 1},
       "T DSID ; KLW", &kChecks<QZProc_PKLWVALUEL>},
      {"PPHASEFAC", "VX55IF_spphasef", "Runvex", 2, 1, 0, 1, false, true, false, 20,
       {4, 4, 4}, {0, 0, 0}, {1, 1},
       "LF1 L1FACTOR ; ZFACTOR", &kChecks<QZProc_PPHASEFAC>},
      // two liquids, one liquid
      {"PKLLVALUES", "VX55IF_gpidkll", "pbx", 4, 1, 3, 2, true, true, false, 0,
       {4, 4, 4, 4, 4}, {0, 0, 1, 1, 1}, {1, 1, 1, 1},
       "T P X1(C) X2(C) ; K(C)", &kChecks<QZProc_PKLLVALUES>},
      {"PKLLVALUESL", "VX55IF_pbxkll", "QZPropMod", 2, 1, 1, 1, false, true, false, 0,
       {4, 4, 4}, {0, 0, 1}, {1, 1},
       "T DSID ; K(C)", &kChecks<QZProc_PKLLVALUESL>},
      {"PKLLVALUESP_MOL", "VX55IF_gpipkll", "pbx", 7, 1, 4, 2, true, false, false, 0,
       {4, 4, 4, 4, 4, 4, 4, 4}, {0, 0, 1, 0, 1, 0, 1, 1}, {1, 1, 1, 1, 1, 1, 1},
       "T P X1(C) ZMOMC SFLOWC(SEGMENTS) SMOMC X2(C) ; K(C)", &kChecks<QZProc_PKLLVALUESP_MOL>},
      {"PLLEKC_PAR", "VX55IF_gplllekc", "QZPropMod", 17, 3, 4, 1, true, false, true, 20,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 4, 4, 4},
       {0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 1},
       "T P X1(C) X2(C) LF1 LF2 K(C) HL1 HL2 RHOML1 RHOML2 RHOL1 RHOL2 MWL1 MWL2 $LIQIDMETHOD $KEYCOMPSA(KEYS) "
       "; DSID LOCK1 LOCK2",
       &kChecks<QZProc_PLLEKC_PAR>, true, true, true},
      {"PLIQUID_PAR", "VX55IF_gpllpr", "QZPropMod", 3, 1, 1, 1, true, false, true, 5,
       {4, 4, 4, 4}, {0, 0, 1, 0}, {1, 1, 1},
       "T P X(C) ; DSID", &kChecks<QZProc_PLIQUID_PAR>, false, true, true},
  };
  return all;
}
// clang-format on

class PhasePropertyFacts : public proctest::ProcedureTest {};

// Ties the hand-written table to the procedure list, so a class added to one but not the other
// fails here. A new class needs an entry in both, at the same position, and a new total below.
TEST(PhasePropertyClasses, TableHoldsTheListedClasses) {
// The list is included inside a braced initializer, with each entry expanding to its first
// argument as a string literal plus a comma. The variadic part drops the entry's other arguments,
// and the comma after the last name is legal there.
#define QZ_PROCEDURE(NAME, ...) #NAME,
  const std::vector<std::string> rows = {
#include "procedures/phase_property_procedures.def"
  };
#undef QZ_PROCEDURE
  std::vector<std::string> listed;
  for (const ClassFacts& f : classes()) listed.push_back(f.name);
  // Comparing vectors makes the order count too, so two rows swapped in one list fail even though
  // the same names are present.
  EXPECT_EQ(rows, listed);
  // A set drops repeats, so a name entered twice in both lists, which the comparison above would
  // accept, leaves fewer than 27 here.
  EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), 27u);
}

// The fixture already brings in the test base class, so the parameter comes from
// WithParamInterface; TestWithParam would add that base a second time. Each table row becomes its
// own test with a fresh fixture object.
class PhasePropertyClass : public proctest::ProcedureTest,
                           public ::testing::WithParamInterface<ClassFacts> {};

// The test body does not know the procedure class. The row's checks pointer leads to the functions
// instantiated for that class, and the row itself is handed over as the expected values.
TEST_P(PhasePropertyClass, AnswersItsListedFacts) { GetParam().checks->row(GetParam()); }

// With no components an array over them is empty: PKLLVALUES then has no equation, no nonzero and a
// call registered without a procedure.
TEST_P(PhasePropertyClass, CountingAndEquationsAgree) {
  // One component makes an array as long as a scalar, while three make a wrong element count show.
  // PKLLVALUES then has 1 + 1 + 3 + 3 = 8 input elements and 3 outputs.
  for (int components : {0, 1, 3}) {
    // The test's name gives only the class, so the trace adds the component count to any failure
    // message in this pass.
    SCOPED_TRACE(std::to_string(components) + " components");
    GetParam().checks->equations(GetParam(), components);
    // The three passes run in one test, for which the fixture is set up only once, so its state is
    // reset here before the next component count.
    reset();
  }
}

// The class name becomes the end of the test name, as in
// All/PhasePropertyClass.CountingAndEquationsAgree/PVAPOR_PAR. Row names must therefore be unique
// and hold only letters, digits and underscores, or the test registration stops.
INSTANTIATE_TEST_SUITE_P(All, PhasePropertyClass, ::testing::ValuesIn(classes()),
                         [](const ::testing::TestParamInfo<ClassFacts>& info) { return info.param.name; });

// The start words the liquid-with-free-water submodel's classes are listed with, for two components
// and two segments, and the length of the work array last.
TEST_F(PhasePropertyFacts, StartWordsOfTheFreeWaterSubmodelsClasses) {
  // Each list has one entry per argument, outputs included, plus the length. For PENTH_MOL_LIQP, T
  // is at 0, P at 1, X1 at 2 and 3, ZMOMC at 4, SFLOWC at 5 and 6, SMOMC at 7 and HL1 at 8, which
  // makes 9 words. An integer constant takes one word like a real: in PENTH_MOL_LIQL it sits at 4,
  // between DSID and HL1.
  const std::map<std::string, std::vector<int64_t>> starts = {
      {"PDENS_MASS_LIQL", {0, 1, 2, 3, 4}},
      {"PDENS_MASS_WATL", {0, 1, 2, 3}},
      {"PDENS_MOL_LIQ", {0, 1, 2, 4, 5}},
      {"PDENS_MOL_WAT", {0, 1, 2, 3}},
      {"PENTH_MOL_LIQ", {0, 1, 2, 4, 5}},
      {"PENTH_MOL_LIQL", {0, 1, 3, 4, 5, 6}},
      {"PENTH_MOL_LIQP", {0, 1, 2, 4, 5, 7, 8, 9}},
      {"PENTH_MOL_WAT", {0, 1, 2, 3}},
      {"PENTH_MOL_WATL", {0, 1, 2, 3}},
      {"PKLWVALUEL", {0, 1, 2, 3}},
      {"PKLWVALUES", {0, 1, 2, 4, 5}},
      {"PKLWVALUESP", {0, 1, 2, 4, 5, 7, 8, 9}},
      {"PLWE_PAR", {0, 1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}},
      {"PMOLWEIGHTL", {0, 2, 3, 4}},
      {"PPHASEFAC", {0, 1, 2, 3}},
  };
  size_t found = 0;
  for (const ClassFacts& f : classes()) {
    const auto it = starts.find(f.name);
    // Classes of the other submodels have no expected words here and are passed over.
    if (it == starts.end()) continue;
    ++found;
    // The 2 is the component count. One test covers all the listed classes, so the message has to
    // name the one that failed.
    EXPECT_EQ(f.checks->starts(f, 2), it->second) << f.name;
  }
  // A misspelt key in the map would match no class and its words would go unchecked without
  // notice; the count then ends at 14 instead of 15 and fails here.
  EXPECT_EQ(found, starts.size());
}

}  // namespace
}  // namespace phasetest
