#include <algorithm>
#include <limits>
#include <map>
#include <set>

#include "host/text.h"
#include "tests/procedures/routines_sweep.h"

namespace routinesweep {
namespace {

// The check pointer is null for a row outside the part that built it, so a case that arrives here
// must come from the part that owns its row.
TEST_P(RoutineSweep, RowsFromTheLibrary) {
  const SweepCase& c = GetParam();
  int result = 0;
  const DLLFunction* routine = tekmo::findRoutine(c.library, c.routine, &result, nullptr);
  // Stops the test before the null pointer is read below; the printed result says which kind of
  // lookup failure it was.
  ASSERT_NE(routine, nullptr) << result;
  EXPECT_EQ(routine->level, c.level);
  c.check();
}

// ---- the tables against each other --------------------------------------------------------------

struct Signature {
  // The library is kept in lower case and the name is the routine's, not the class's.
  std::string library, name;
  int level = 0;
  std::vector<std::pair<int, int>> arguments;  // type code and rank of each argument
};

// N is the number of inputs plus outputs and must be a constant: "r r ; r" with 2 inputs and 1
// output needs N = 3.
template <int N>
Signature signatureOf(const char* library, const QZ_ProcedureRow& row) {
  const auto parsed = qz_procedure_row::parseRow<N>(row);
  Signature s{tekmo::lowerAscii(library), row.routine, row.level, {}};
  for (const auto& a : parsed.args) s.arguments.emplace_back(a.typeCode, a.rank);
  return s;
}

std::vector<Signature> libraryRoutines() {
  std::vector<Signature> out;
// Each table row expands to one push_back. The routine's name also fills the class name field, and
// MODEL is dropped because a signature has no use for it.
#define QZ_ROUTINE(NAME, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, ARGUMENTS, MODEL) \
  out.push_back(signatureOf<INPUTS + OUTPUTS>(                                 \
      kLibrary, {#NAME, #NAME, kLibrary, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, "", 0, ARGUMENTS}));
  {
    // Each block declares its own kLibrary, so the one macro above labels the rows of whichever
    // table is included inside the block.
    const char* kLibrary = "pbx";
#include "routines/pbx/pbx_routines.def"
  }
  {
    const char* kLibrary = "QZPropMod";
#include "routines/QZPropMod/QZPropMod_routines.def"
  }
  {
    const char* kLibrary = "Runvex";
#include "routines/Runvex/Runvex_routines.def"
  }
  {
    const char* kLibrary = "Tidewell";
#include "routines/Tidewell/Tidewell_routines.def"
  }
#undef QZ_ROUTINE
  return out;
}

// The libraries hold the routines the procedure classes name: 61, 24, 14 and 9, none twice.
TEST(RoutineTables, EveryRoutineOnceInItsLibrary) {
  std::map<std::string, int> perLibrary;
  std::set<std::string> names;
  for (const auto& r : libraryRoutines()) {
    ++perLibrary[r.library];
    // One set serves all four libraries, so a name repeated in another library fails too.
    EXPECT_TRUE(names.insert(r.name).second) << r.name;
    EXPECT_TRUE(r.name.rfind("VX55IF_", 0) == 0 || r.name == "TEKMO13_spPow") << r.name;
  }
  // Comparing whole maps also catches a library that should not be there. The keys are lower case
  // because signatureOf lowers them.
  EXPECT_EQ(perLibrary,
            (std::map<std::string, int>{{"pbx", 61}, {"qzpropmod", 24}, {"runvex", 14}, {"tidewell", 9}}));
}

#if __has_include("procedures/reactor_procedures.def")
// Each procedure class of the library finds its routine in the library it names, with the argument
// types and ranks and the interface level the class passes.
TEST(RoutineTables, ProcedureClassesMatchTheirRoutines) {
  const auto routines = libraryRoutines();
  std::vector<Signature> classes;
#define QZ_PROCEDURE(NAME, ROUTINE, LIBRARY, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, HOOKS, MODE, ARGUMENTS) \
  classes.push_back(signatureOf<INPUTS + OUTPUTS>(                                                       \
      LIBRARY, {#NAME, ROUTINE, LIBRARY, INPUTS, OUTPUTS, DIMENSIONS, LEVEL, HOOKS, MODE, ARGUMENTS}));
#include "procedures/electrolyte_procedures.def"
#include "procedures/flash_procedures.def"
#include "procedures/phase_property_procedures.def"
#include "procedures/rate_property_procedures.def"
#include "procedures/reactor_procedures.def"
#include "procedures/two_phase_flash_procedures.def"
#include "procedures/user_kinetics_procedures.def"
#undef QZ_PROCEDURE
  // 108 is 61 + 24 + 14 + 9, the size of the four libraries together.
  ASSERT_EQ(classes.size(), 108u);
  for (const auto& c : classes) {
    SCOPED_TRACE(c.name + "@" + c.library);
    auto it = std::find_if(routines.begin(), routines.end(),
                           [&](const Signature& r) { return r.name == c.name && r.library == c.library; });
    ASSERT_NE(it, routines.end());
    EXPECT_EQ(it->level, c.level);
    EXPECT_EQ(it->arguments, c.arguments);
  }
}
#endif

// ---- loading -------------------------------------------------------------------------------------

// Library names are compared without regard to case: every spelling reaches the one library.
TEST_F(ProcedureTest, LibraryNamesIgnoreCase) {
  int result = 0;
  const DLLFunction* upper = tekmo::findRoutine("Runvex", "VX55IF_spdivi", &result, nullptr);
  ASSERT_NE(upper, nullptr) << result;
  for (const char* spelling : {"runvex", "RUNVEX"}) {
    const DLLFunction* other = tekmo::findRoutine(spelling, "VX55IF_spdivi", &result, nullptr);
    ASSERT_NE(other, nullptr) << spelling;
    // The addresses are compared, not the contents: another spelling must reach the same record,
    // not a second copy.
    EXPECT_EQ(other, upper) << spelling;
  }
  // The filled entry depends on the level: the level 1 routine has entry14, the level 4 routine
  // has entry16 and leaves entry14 null.
  EXPECT_NE(upper->entry14, nullptr);
  EXPECT_EQ(upper->level, 1);
  const DLLFunction* power = tekmo::findRoutine("runvex", "TEKMO13_spPow", &result, nullptr);
  ASSERT_NE(power, nullptr);
  EXPECT_EQ(power->level, 4);
  EXPECT_NE(power->entry16, nullptr);
  EXPECT_EQ(power->entry14, nullptr);
}

// DIVIDE is the working case and the next three each change one thing: the level, a library
// without the routine, a library that does not exist. POWER_AT_1 asks for level 1 of a level 4
// routine.
QZ_PROCEDURE_CLASS(DIVIDE, "VX55IF_spdivi", "runvex", 2, 1, 0, 1, "derivatives", 0, "r r ; r")
QZ_PROCEDURE_CLASS(DIVIDE_AT_2, "VX55IF_spdivi", "Runvex", 2, 1, 0, 2, "", 0, "r r ; r")
QZ_PROCEDURE_CLASS(DIVIDE_IN_PBX, "VX55IF_spdivi", "pbx", 2, 1, 0, 1, "", 0, "r r ; r")
QZ_PROCEDURE_CLASS(DIVIDE_NOWHERE, "VX55IF_spdivi", "Nowhere", 2, 1, 0, 1, "", 0, "r r ; r")
QZ_PROCEDURE_CLASS(POWER_AT_1, "TEKMO13_spPow", "Runvex", 3, 1, 0, 1, "", 0, "r r r ; r")

template <class P>
int residualOf(const Args& args) {
  // A new object for each call keeps an earlier result from being reused.
  P proc(false, 0);
  passTwice(proc, args);
  std::vector<double> rows(4, 0.0);
  int position = 0;
  const int result = proc.ProcResiduals(rows.data(), &position);
  // The position moves past the output rows even when the call fails, so a caller's later rows
  // keep their places.
  EXPECT_EQ(position, proc.OutputCount());
  return result;
}

// A missing library, a missing routine, the wrong interface level and a routine that cannot evaluate
// each give their own negative result and an error event; nothing crashes.
TEST_F(ProcedureTest, LibraryFailuresAreDistinct) {
  Caller m;
  auto* a = m.var("A");
  a->SetCurrentValue(3.0);
  auto* b = m.var("B");
  b->SetCurrentValue(4.0);
  const Args two = {scalar(a), scalar(b), scalar(m.var("Y"))};
  const Args three = {scalar(a), scalar(b), scalar(m.var("E")), scalar(m.var("Z"))};
  EXPECT_EQ(residualOf<QZProc_DIVIDE>(two), 0);
  EXPECT_EQ(errorCount(), 0u);
  EXPECT_EQ(residualOf<QZProc_DIVIDE_NOWHERE>(two), tekmo::kRoutineLibraryMissing);
  EXPECT_EQ(residualOf<QZProc_DIVIDE_IN_PBX>(two), tekmo::kRoutineMissing);
  EXPECT_EQ(residualOf<QZProc_DIVIDE_AT_2>(two), tekmo::kRoutineLevelMismatch);
  EXPECT_EQ(residualOf<QZProc_POWER_AT_1>(three), tekmo::kRoutineLevelMismatch);
  // Set last, because the same class with 3.0 and 4.0 has already succeeded: only the input value
  // can explain this failure.
  a->SetCurrentValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(residualOf<QZProc_DIVIDE>(two), tekmo::kRoutineFailed);
  // One event for each of the five failing calls, counted over the whole test; the first call
  // added none.
  EXPECT_EQ(errorCount(), 5u);
}

// Both signatures include the text array s1, and the second adds arrays of rank 2. The dimension
// count is the sum of the ranks: 1 + 1 + 1 = 3 here, and 1 + 1 + 2 + 1 + 1 + 1 + 2 = 9 below.
SWEEP_CLASSES("pbx", VX55IF_pbxEqResid, 5, 1, 3, 2, "r r r1 s1 r1 ; r")
SWEEP_CLASSES("pbx", VX55IF_gpiprxn, 6, 3, 9, 2, "r r r1 r1 r2 s1 ; r1 r1 r2")

// A routine finds its arguments from the offsets it is handed, whatever index base they carry and
// whether a text array is followed by its length words.
TEST_F(ProcedureTest, RoutinesReadAnyLanguageLayout) {
  tekmo::setRoutineLanguage("pbx", {false, 0});
  // Reuses the sweep's full comparison under the changed layout: finite residuals, and derivatives
  // that match forward differences.
  checkRoutine<QZProc_VX55IF_pbxEqResid_D, QZProc_VX55IF_pbxEqResid_F>();
  checkRoutine<QZProc_VX55IF_gpiprxn_D, QZProc_VX55IF_gpiprxn_F>();
}

}  // namespace
}  // namespace routinesweep
