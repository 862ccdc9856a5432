// The flash procedure classes against their published facts (routine, library, counts, argument
// tables, hooks, SetMode integer), and each class driven through a counting object and an equation
// object with an argument list shaped like one of its call sites, for 0, 1 and 4 components.
#include <set>

#include "tests/procedures/flash_class_checks.h"

namespace flashtest {
namespace {

using namespace classfacts;

// clang-format off
const std::vector<ClassFacts>& classes() {
  // The parts of a row must agree with each other. Type codes and dimension counts have one entry
  // for each argument, inputs first, while post-set flags cover the inputs alone. For PFLASH3KC
  // that is 6 + 8 = 14 codes, 14 counts and 6 flags, and its call site has six words before the
  // semicolon and eight after. The dimension counts add up to the dimensions field, here 5. Code 5
  // falls on arguments written with $ or in quotes, 2 on integer literals and 4 on the rest, the
  // real constant 0.0 included. Among text arguments only $KEYCOMPSA carries a post-set flag of 1.
  static const std::vector<ClassFacts> all = {
      // name, routine, library, inputs, outputs, dimensions, level, list, derivatives, preset, mode,
      // type codes, dimension counts, post-set flags, a call site; the fits' own post-set, pre-call
      // and post-call hooks last
      {"PFLASH3KC", "VX55IF_gpi3fhkc", "pbx", 6, 8, 5, 2, true, false, true, 100,
       {4, 4, 4, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0},
       {1, 1, 1, 0, 0, 1},
       "T P Z(C) $RIGOR $LIQIDMETHOD $KEYCOMPSA(KEYS) ; Y(C) X1(C) X2(C) VF LF2 HV HL1 HL2", &kChecks<QZProc_PFLASH3KC>},
      {"PFLASH3P_MOL", "VX55IF_gpipfl3", "pbx", 6, 8, 5, 2, true, false, false, 100,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0},
       {1, 1, 1, 1, 1, 1},
       "T P Z(C) ZMOMC SFLOWC(SEGMENTS) SMOMC ; Y(C) X1(C) X2(C) VF LF2 HV HL1 HL2", &kChecks<QZProc_PFLASH3P_MOL>},
      {"PFLASH3TVKC", "VX55IF_gpi3tvkc", "pbx", 6, 8, 5, 2, true, false, true, 100,
       {4, 4, 4, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0},
       {1, 1, 1, 0, 0, 1},
       "T VF Z(C) $RIGOR $LIQIDMETHOD $KEYCOMPSA(KEYS) ; P Y(C) X1(C) X2(C) LF2 HV HL1 HL2", &kChecks<QZProc_PFLASH3TVKC>},
      {"PFLASH3TVP", "VX55IF_gpip3tv", "pbx", 6, 8, 5, 2, true, false, false, 100,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0},
       {1, 1, 1, 1, 1, 1},
       "T VF Z(C) ZMOMC SFLOWC(SEGMENTS) SMOMC ; P Y(C) X1(C) X2(C) LF2 HV HL1 HL2", &kChecks<QZProc_PFLASH3TVP>},
      {"PFLASH3PHKC", "VX55IF_gpi3phkc", "pbx", 6, 9, 5, 2, true, false, true, 100,
       {4, 4, 4, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0},
       {1, 1, 1, 0, 0, 1},
       "P H Z(C) $RIGOR $LIQIDMETHOD $KEYCOMPSA(KEYS) ; T VF Y(C) X1(C) X2(C) LF2 HV HL1 HL2", &kChecks<QZProc_PFLASH3PHKC>},
      {"PFLASH3PHP", "VX55IF_gpip3ph", "pbx", 6, 9, 5, 2, true, false, false, 100,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0},
       {1, 1, 1, 1, 1, 1},
       "P H Z(C) ZMOMC SFLOWC(SEGMENTS) SMOMC ; T VF Y(C) X1(C) X2(C) LF2 HV HL1 HL2", &kChecks<QZProc_PFLASH3PHP>},
      {"PFLASH3PVKC", "VX55IF_gpi3pvkc", "pbx", 6, 8, 5, 2, true, false, true, 100,
       {4, 4, 4, 5, 5, 5, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0},
       {1, 1, 1, 0, 0, 1},
       "P VF Z(C) $RIGOR $LIQIDMETHOD $KEYCOMPSA(KEYS) ; T Y(C) X1(C) X2(C) LF2 HV HL1 HL2", &kChecks<QZProc_PFLASH3PVKC>},
      {"PFLASH3PVP", "VX55IF_gpip3pv", "pbx", 6, 8, 5, 2, true, false, false, 100,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0},
       {1, 1, 1, 1, 1, 1},
       "P VF Z(C) ZMOMC SFLOWC(SEGMENTS) SMOMC ; T Y(C) X1(C) X2(C) LF2 HV HL1 HL2", &kChecks<QZProc_PFLASH3PVP>},
      {"PKVALUES", "VX55IF_gpid0kx", "pbx", 4, 1, 3, 2, true, true, false, 0,
       {4, 4, 4, 4, 4},
       {0, 0, 1, 1, 1},
       {1, 1, 1, 1},
       "T P X1(C) Y(C) ; K1(C)", &kChecks<QZProc_PKVALUES>},
      {"PKVALUESL", "VX55IF_pbx0kx", "QZPropMod", 4, 1, 1, 1, false, true, false, 0,
       {4, 4, 4, 2, 4},
       {0, 0, 0, 0, 1},
       {1, 1, 1, 0},
       "T P DSID 2 ; K2(C)", &kChecks<QZProc_PKVALUESL>},
      {"PKVALUESP_MOL", "VX55IF_gpipkvl", "pbx", 7, 1, 4, 2, true, false, false, 0,
       {4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 1, 0, 1, 1},
       {1, 1, 1, 1, 1, 1, 1},
       "T P X1(C) ZMOMC SFLOWC(SEGMENTS) SMOMC Y(C) ; K1(C)", &kChecks<QZProc_PKVALUESP_MOL>},
      {"PYKX", "VX55IF_spykxD", "QZPropMod", 7, 1, 4, 1, true, true, false, 0,
       {4, 4, 4, 4, 4, 4, 5, 4},
       {1, 1, 1, 0, 0, 0, 0, 1},
       {1, 1, 1, 0, 1, 1, 0},
       "Y(C) X1(C) EFF1(C) LOCK1 T P $VALIDPHASES ; RESID(C)", &kChecks<QZProc_PYKX>},
      {"PYKXL", "VX55IF_spykxl", "QZPropMod", 9, 1, 0, 1, true, true, false, 0,
       {4, 4, 4, 4, 4, 4, 5, 4, 2, 4},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {1, 1, 1, 0, 1, 1, 0, 0, 0},
       "Y X1 EFF1 LOCK1 T P \"A\" DSID 1 ; RESID", &kChecks<QZProc_PYKXL>},
      {"PYKXP", "VX55IF_spykxp", "pbx", 10, 1, 5, 1, true, false, false, 0,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 4},
       {1, 1, 1, 0, 0, 0, 0, 1, 0, 0, 1},
       {1, 1, 1, 0, 1, 1, 1, 1, 1, 0},
       "Y(C) X(C) EFF(C) 0.0 T P ZMOMC SFLOWC(SEGMENTS) SMOMC $VALIDPHASES ; RESID(C)", &kChecks<QZProc_PYKXP>},
      {"PYKX_WAT", "VX55IF_spykxw", "QZPropMod", 5, 1, 4, 1, true, false, false, 0,
       {4, 4, 4, 4, 4, 4},
       {1, 1, 1, 0, 0, 1},
       {1, 1, 1, 1, 1},
       "Y(C) X1(C) EFF1(C) T P ; RESID(C)", &kChecks<QZProc_PYKX_WAT>},
      {"PYKX_MURPHREE", "VX55IF_spykx_murphreeD", "QZPropMod", 8, 1, 5, 1, true, true, false, 0,
       {4, 4, 4, 4, 4, 4, 4, 5, 4},
       {1, 1, 1, 0, 1, 0, 0, 0, 1},
       {1, 1, 1, 0, 1, 1, 1, 0},
       "Y(C) X1(C) EFF1(C) LOCK1 YIN(C) T P $VALIDPHASES ; RESID(C)", &kChecks<QZProc_PYKX_MURPHREE>},
      {"PYKX_MURPHREEL", "VX55IF_spykx_murphreel", "QZPropMod", 10, 1, 0, 1, true, true, false, 0,
       {4, 4, 4, 4, 4, 4, 4, 5, 4, 2, 4},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {1, 1, 1, 0, 1, 1, 1, 0, 0, 0},
       "Y X EFF 0.0 YIN T P \"A\" DSID 1 ; RESID", &kChecks<QZProc_PYKX_MURPHREEL>},
      {"PYKX_MURPHREE_WAT", "VX55IF_spykx_murphreew", "QZPropMod", 6, 1, 5, 1, true, false, false, 0,
       {4, 4, 4, 4, 4, 4, 4},
       {1, 1, 1, 1, 0, 0, 1},
       {1, 1, 1, 1, 1, 1},
       "Y(C) X1(C) EFF1(C) YIN(C) T P ; RESID(C)", &kChecks<QZProc_PYKX_MURPHREE_WAT>},
      {"PFLASH3", "VX55IF_gpi3fh", "pbx", 4, 8, 4, 2, true, false, true, 100,
       {4, 4, 4, 5, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 1, 1, 1, 0, 0, 0, 0, 0},
       {1, 1, 1, 0},
       "T P Z(C) $RIGOR ; Y(C) X1(C) X2(C) VF LF2 HV HL1 HL2", &kChecks<QZProc_PFLASH3>},
      {"PFLASH3PH", "VX55IF_gpi3ph", "pbx", 4, 9, 4, 2, true, false, true, 100,
       {4, 4, 4, 5, 4, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 0, 0, 1, 1, 1, 0, 0, 0, 0},
       {1, 1, 1, 0},
       "P H Z(C) $RIGOR ; T VF Y(C) X1(C) X2(C) LF2 HV HL1 HL2", &kChecks<QZProc_PFLASH3PH>},
      {"PFLASH3PV", "VX55IF_gpi3pv", "pbx", 4, 8, 4, 2, true, false, true, 100,
       {4, 4, 4, 5, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0},
       {1, 1, 1, 0},
       "P VF Z(C) $RIGOR ; T Y(C) X1(C) X2(C) LF2 HV HL1 HL2", &kChecks<QZProc_PFLASH3PV>},
      {"PFLASH3TV", "VX55IF_gpi3tv", "pbx", 4, 8, 4, 2, true, false, true, 100,
       {4, 4, 4, 5, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 0, 1, 1, 1, 0, 0, 0, 0},
       {1, 1, 1, 0},
       "T VF Z(C) $RIGOR ; P Y(C) X1(C) X2(C) LF2 HV HL1 HL2", &kChecks<QZProc_PFLASH3TV>},
      {"PKVALUES_WAT", "VX55IF_gpikvw", "pbx", 4, 2, 2, 2, true, false, false, 0,
       {4, 4, 4, 4, 4, 4},
       {0, 0, 1, 1, 0, 0},
       {1, 1, 1, 1},
       "T P X1(C) Y(C) ; K1W K2W", &kChecks<QZProc_PKVALUES_WAT>},
      {"PKVALUESP_WAT", "VX55IF_gpipkvw", "pbx", 7, 2, 3, 2, true, false, false, 0,
       {4, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 0, 1, 0, 1, 0, 0},
       {1, 1, 1, 1, 1, 1, 1},
       "T P X1(C) ZMOMC SFLOWC(SEGMENTS) SMOMC Y(C) ; K1W K2W", &kChecks<QZProc_PKVALUESP_WAT>},
      {"PKVALUES_WATL", "VX55IF_pbx0kw", "QZPropMod", 3, 1, 0, 1, false, true, false, 0,
       {4, 4, 4, 4},
       {0, 0, 0, 0},
       {1, 1, 1},
       "T P DSID ; K2W", &kChecks<QZProc_PKVALUES_WATL>},
      {"PFLASH3KC_PAR", "VX55IF_gpl3pfkc", "QZPropMod", 23, 3, 6, 1, true, false, true, 25,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 2, 5, 5, 4, 4, 4},
       {0, 0, 1, 1, 1, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0},
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 1},
       "T P X1(C) X2(C) Y(C) LF1 LF2 K1(C) K2(C) HL1 HL2 HV RHOML1 RHOML2 RHOL1 RHOL2 RHOV MWL1 MWL2 MWV 1 $LIQIDMETHOD $KEYCOMPSA(KEYS) ; DSID LOCK1 LOCK2", &kChecks<QZProc_PFLASH3KC_PAR>, true, true, true},
      {"PFLASH2W_PAR", "VX55IF_gpl2pw", "QZPropMod", 18, 1, 3, 1, true, false, false, 10,
       {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},
       {0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
       "T P X1(C) Y(C) LF1 LF2 K1(C) K2W HL1 HL2 HV RHOML1 RHOML2 RHOL1 RHOL2 RHOV MWL1 MWV ; DSID", &kChecks<QZProc_PFLASH2W_PAR>, true, true, true},
  };
  // The vector is a function-local static, built on the first call and kept until the program
  // ends, so the reference stays valid for the callers. Building it on demand also keeps it
  // independent of the order in which globals of different source files are initialised.
  return all;
}
// clang-format on

TEST(FlashClasses, TableHoldsTheListedClasses) {
// Turns each row of the .def file into its first argument as a string literal plus a comma, so
// QZ_PROCEDURE(PFLASH3, ...) becomes "PFLASH3", and the remaining arguments are dropped. It has to
// be defined before the include below, and it is undefined afterwards so that the name is free for
// another expansion of the same list.
#define QZ_PROCEDURE(NAME, ...) #NAME,
  // The include sits inside the braces, so the expanded rows become the initialiser list itself.
  // The comma left after the last row is legal there.
  const std::vector<std::string> rows = {
#include "procedures/flash_procedures.def"
  };
#undef QZ_PROCEDURE
  // Collected in table order, because the comparison below is by position.
  std::vector<std::string> listed;
  for (const ClassFacts& f : classes()) listed.push_back(f.name);
  // Vector equality checks length and then element by element, so a class added to only one of the
  // two lists fails here, and so does the same set of classes in a different order.
  EXPECT_EQ(rows, listed);
  // A name repeated at the same place in both lists would pass the comparison above. The set drops
  // repeats, so the size falls short of 27 in that case. The number has to change whenever a class
  // is added or removed.
  EXPECT_EQ(std::set<std::string>(rows.begin(), rows.end()).size(), 27u);
}

// WithParamInterface adds GetParam() to a fixture that already has a test base. TestWithParam
// would bring in a second ::testing::Test base and make the fixture ambiguous.
class FlashClass : public proctest::ProcedureTest, public ::testing::WithParamInterface<ClassFacts> {};

// The row's checks pointer is the only link from the table to the C++ class. It must name the same
// class as the row's name, or the facts are compared with those of another class.
TEST_P(FlashClass, AnswersItsListedFacts) { GetParam().checks->row(GetParam()); }

// With 4 components a three-phase flash states 3n + 5 or, with VF among its outputs as well as T,
// 3n + 6 equations; an empty SEGMENTS or no components leave later arguments in their places.
TEST_P(FlashClass, CountingAndEquationsAgree) {
  // Four components tell an array from a scalar: Y, X1 and X2 give 12 equations and VF, LF2, HV,
  // HL1 and HL2 five more, 17 in all, or 18 when T is an output too. With one component each array
  // is as long as a scalar, and with none the arrays vanish and only the 5 or 6 scalars remain.
  // Outputs without a (C) in the call site, such as K1W and K2W, keep their count throughout.
  for (int components : {0, 1, 4}) {
    SCOPED_TRACE(std::to_string(components) + " components");
    GetParam().checks->equations(GetParam(), components);
    // The three passes share one fixture object, and GoogleTest runs SetUp and TearDown only
    // around the whole test, so the reset between component counts has to be made here.
    reset();
  }
}

// Both TEST_P bodies run once for each row, which makes 54 tests from 27 rows. The lambda uses the
// row's name as the suffix in place of an index, giving for example
// All/FlashClass.AnswersItsListedFacts/PFLASH3KC. GoogleTest accepts only letters, digits and
// underscores there and requires the suffixes to be unique, so row names must keep to that.
INSTANTIATE_TEST_SUITE_P(All, FlashClass, ::testing::ValuesIn(classes()),
                         [](const ::testing::TestParamInfo<ClassFacts>& info) { return info.param.name; });

}  // namespace
}  // namespace flashtest
