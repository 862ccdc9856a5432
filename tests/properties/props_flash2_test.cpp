// The two-phase flash's assignments and equations: the statements and their values, which equations
// each flash basis and property mode states in what order and group, the explicit rows held against
// their tables, every call site's class, mode, identifier, flag and arguments, and counting against
// emitting over every option combination.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "host/evaluate.h"
#include "declarations/assignments/program.h"
#include "tests/properties/props_flash2_fixture.h"
#include "tests/support/equation_rows.h"

namespace {

using namespace properties;
using namespace properties::flash2;
using namespace testsupport::rows;
using tekmo::EventKind;

// The row file is loaded on the first call and kept for the rest of the run, so the tests share
// one object and may hold references into it. Its rows serve both as the source of expected
// equations and as the table list handed to expectStated.
const RowFile& rows() {
  static const RowFile f("props_flash2.rows");
  return f;
}

// One statement as the recorder shows it: number, target (with its facet), value, outcome.
struct Statement {
  // The defaulted equality compares number, target and value together, so a whole run can be
  // checked with one comparison of vectors, and a swapped order fails just as a wrong value does.
  int number;
  std::string target, value;
  bool operator==(const Statement&) const = default;
};
// Lives in the same namespace as Statement, where gtest finds it by argument-dependent lookup;
// without it a failed comparison would print raw bytes instead of, say, 14 T.LOWER = -253.15.
std::ostream& operator<<(std::ostream& out, const Statement& s) {
  return out << s.number << " " << s.target << " = " << s.value;
}
// Filters the recorder for assignments made inside a statement; those without a statement context
// are left out. It reads whatever has piled up since the last clear, so a caller who wants a
// single run must clear the recorder before that run.
std::vector<Statement> statements() {
  std::vector<Statement> out;
  // A facet is joined to its owner by a dot: name T with facet LOWER becomes T.LOWER, while an
  // empty facet leaves the plain name.
  for (const tekmo::Event* e : tekmo::recorder().of(EventKind::Assign))
    if (e->hasContext)
      out.push_back({e->stmt, e->name + (e->facet.empty() ? "" : "." + e->facet), e->detail});
  return out;
}

// Offers two depths of set-up: assign() stops after dimensioning and one run of the assignments,
// while the inherited run() and state() go through the whole lifecycle and state equations. Both
// replace the model, so a reference taken from flash() or m() dangles after the next call of
// either.
class Flash2 : public FlashTest {
 protected:
  // One ExecuteAssignments(1, 0) of a dimensioned object.
  std::vector<Statement> assign(const char* components, const char* segments = nullptr) {
    testsupport::resetHost();
    // The previous model, if there is one, lives until this assignment and is therefore destroyed
    // after the host reset, not before it.
    model = std::make_unique<Ref<>>(type("PROPS_FLASH2").factory());
    // A null list is left unset, which is how a flash with no components at all is made; an empty
    // text would go through setText instead.
    if (components) setText(m().ComponentList, components);
    if (segments) m().ComponentList.Options()("SEGMENTS").Set(QZ_StrSetValue(segments));
    // Dimensioning has to come after the lists are set and before the assignments run, because the
    // per-component statements write to array elements that must exist by then.
    m().SetDims();
    // Drops what the set-up recorded, so that statements() returns the one run that follows.
    tekmo::recorder().clear();
    m().ExecuteAssignments(1, 0);
    return statements();
  }
  // The cast is to a reference, so a model of another type throws std::bad_cast rather than giving
  // null. A model must have been made first by assign(), run() or state().
  QZ_PROPS_FLASH2& flash() { return dynamic_cast<QZ_PROPS_FLASH2&>(m()); }
};

// The third field marks a flowsheet global. This one reaches the object through the assignments,
// which copy it to PROPMODE; the two settings below leave the field false and are looked up among
// the object's own properties.
const Setting kLocal{"GLOBALPROPMODE", "Local", true};
const Setting kPolymer{"POLYMERPROP", "Yes"};
const Setting kMurphree{"EFFTYPE", "Murphree"};
// The Setting keeps the pointer and copies no text, so the value must outlive it; the callers here
// pass string literals.
Setting basis(const char* value) { return {"GLOBALFLASHBASIS", value, true}; }

TEST_F(Flash2, TheStatementsSetGlobalsOptionsBoundsAndFixedValuesInOrder) {
  // In the raw strings a quote ends each name, so the first argument lists A, B and C and the
  // second S1 and S2.
  const std::vector<Statement> got = assign(R"(A"B"C")", R"(S1"S2")");
  // The first 17 statements touch scalars and are the same for any component list. The comparison
  // further down covers the complete vector, so an additional, absent or reordered statement fails
  // too.
  std::vector<Statement> want = {{1, "GLOBALFLASHBASIS", "\"Equation\""},
                                 {2, "GLOBALFLASHSMOOTHTOL", "1e-06"},
                                 {3, "GLOBALPROPDAMPING", "\"Off\""},
                                 {4, "GLOBALPROPMODE", "\"Rigorous\""},
                                 {5, "P_MAX", "500"},
                                 {6, "P_MIN", "1e-05"},
                                 {7, "T_MAX", "9726.85"},
                                 {8, "T_MIN", "-253.15"},
                                 {9, "PROPMODE", "\"Rigorous\""},
                                 {10, "EFFTYPE", "\"Vaporization\""},
                                 {11, "FLASHBASIS", "\"Equation\""},
                                 {12, "PROPDAMPING", "\"Off\""},
                                 {13, "FLASHSMOOTHTOL", "1e-06"},
                                 {14, "T.LOWER", "-253.15"},
                                 {15, "T.UPPER", "9726.85"},
                                 {16, "P.LOWER", "1e-05"},
                                 {17, "P.UPPER", "500"}};
  // Appends one expected entry per component under a single statement number, because a component
  // loop finishes its statement for A, B and C before the next number starts. For example, number
  // 18 gives X("A"), X("B"), X("C"), and then 19 starts with Y("A").
  auto each = [&](int n, const char* array, const char* facet, const char* value) {
    for (const char* c : {"A", "B", "C"})
      want.push_back({n, std::string(array) + "(\"" + c + "\")" + facet, value});
  };
  // The default composition is an equal share, one over the number of components: 1/3 for the
  // three used here, written with the digits the recorder prints for a double.
  const char* third = "0.3333333333333333";
  each(18, "X", "", third);
  each(19, "Y", "", third);
  each(20, "Z", "", third);
  want.push_back({21, "VFR.LOWER", "-1"});
  want.push_back({22, "VFR.UPPER", "2"});
  // For EFF and RESID the specification is assigned before the value, each in its own component
  // loop, so all three .SPEC entries precede the first value.
  each(23, "EFF", ".SPEC", "spec 4");
  each(24, "EFF", "", "1");
  each(25, "YIN", "", third);
  each(26, "RESID", ".SPEC", "spec 4");
  each(27, "RESID", "", "0");
  want.push_back({28, "POLYMERPROP", "\"No\""});
  want.push_back({29, "SEGMENTS", R"({"S1", "S2"})"});
  want.push_back({30, "VALIDPHASES", "\"Vapor-Liquid\""});
  EXPECT_EQ(got, want);
  EXPECT_EQ(problems(), std::vector<std::string>{});

  // The bounds of VFR are integers, narrower than the type's; the specifications are code 4.
  for (const tekmo::Event* e : events(EventKind::Assign))
    if (e->stmt == 21 || e->stmt == 22) {
      // The printed text -1 or 2 would not tell an integer from a real, so the kind is checked
      // apart from the comparison above. That comparison has already proved that both statements
      // are present, so this loop cannot pass by finding nothing.
      EXPECT_EQ(e->valueKind, "integer") << e->stmt;
    }
  EXPECT_EQ(flash().VFR.UPPER.Real(), 2.0);
  auto* eff = dynamic_cast<QZ_REALVARIABLE*>(flash().EFF.Find("B"));
  // Find yields a base pointer and the cast gives null for an unknown element or another type; the
  // assertion ends the test before the pointer is used.
  ASSERT_NE(eff, nullptr);
  EXPECT_EQ(eff->SPEC.Integer(), 4);
  // The program has a statement 31 although the run above ended at 30: it is conditional, and
  // POLYMERPROP was "No".
  EXPECT_EQ(QZ_PROPS_FLASH2::AssignmentStatements().numbers().back(), 31);
}

TEST_F(Flash2, NoComponentsMakeNoComponentStatementAndOneComponentTakesTheWhole) {
  std::vector<int> numbers;
  // Only the numbers are kept. Against the full run, 18 to 20 and 23 to 27 disappear, which are
  // exactly the component loops; the scalar statements around them, 21, 22 and 28 to 30, still
  // run. Statement 29 sets SEGMENTS even though no segments were given.
  for (const Statement& s : assign(nullptr)) numbers.push_back(s.number);
  EXPECT_EQ(numbers, (std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                       12, 13, 14, 15, 16, 17, 21, 22, 28, 29, 30}));
  // With a single component the equal share is 1/1, so YIN, assigned by statement 25, must read
  // exactly 1.
  assign(R"(A")");
  auto* x = dynamic_cast<QZ_VarParamProp*>(flash().YIN.Find("A"));
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->Real(), 1.0);
}

// Statement 31 follows POLYMERPROP as it stands after statement 30, without regard to case: a user's
// "YES" beats the own "No" and makes the properties rigorous though the flowsheet says "Local".
TEST_F(Flash2, APolymerFlashIsRigorousWhateverTheFlowsheetSays) {
  // The second pass is the control: with "No" the same global must arrive as "Local", which shows
  // that the "Rigorous" of the first pass comes from the polymer option and not from a global that
  // was never applied.
  for (const char* polymer : {"YES", "No"}) {
    SCOPED_TRACE(polymer);
    run("PROPS_FLASH2", R"(A")", {kLocal, {"POLYMERPROP", polymer}});
    EXPECT_STREQ(flash().PROPMODE.String(), polymer[0] == 'Y' ? "Rigorous" : "Local");
  }
}

// An array not dimensioned over the current component list lacks an element: that statement is skipped
// and the host says which element was missing; the others are made.
TEST_F(Flash2, AnElementMissingFromAnArrayIsSkippedInItsComponentLoop) {
  // The segments are deliberately named like two of the components. Statement 29 puts them into
  // SEGMENTS, which then serves as a ready-made set of A and B for redimensioning X without
  // touching the component list.
  assign(R"(A"B"C")", R"(A"B")");
  flash().X.SetDim(flash().SEGMENTS);  // X over A and B only
  // The first run belongs to the set-up; after the clear, the events come from the second run over
  // the shortened X alone.
  tekmo::recorder().clear();
  m().ExecuteAssignments(1, 0);
  // X and Y are filled by neighbouring statements of the same form, so Y, still over all three
  // components, shows what X would have had: X stops at B while Y reaches C.
  std::vector<std::string> made;
  for (const Statement& s : statements())
    if (s.number == 18 || s.number == 19) made.push_back(s.target);
  EXPECT_EQ(made,
            (std::vector<std::string>{R"(X("A"))", R"(X("B"))", R"(Y("A"))", R"(Y("B"))", R"(Y("C"))"}));
  std::vector<std::string> missing;
  // Exactly one miss is expected, for the read of X("C") in statement 18. The last number being 30
  // then shows that the skip did not cut the run short.
  for (const tekmo::Event* e : events(EventKind::FindMiss)) missing.push_back(e->name + e->detail);
  EXPECT_EQ(missing, std::vector<std::string>{R"(X("C"))"});
  EXPECT_EQ(statements().back().number, 30);
}

// ---- equations ----------------------------------------------------------------------------------

std::vector<std::string> each(const std::string& name, int n) {
  // Builds the names of one call's vector output: output 1, elements counted from 1. So
  // each("Proc_kvalues", 2) gives Proc_kvalues[1_1] and Proc_kvalues[1_2], and n = 0 gives no
  // names.
  std::vector<std::string> out;
  for (int k = 1; k <= n; ++k) out.push_back(name + "[1_" + std::to_string(k) + "]");
  return out;
}
// Takes the left side by value, so the shared name lists stay unchanged when they are combined.
// Both operands are standard vectors, so this operator is found through the enclosing namespace,
// and a braced list must be written as Names{...} to be an operand.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
using Names = std::vector<std::string>;

TEST_F(Flash2, EachBasisAndPropertyModeStatesItsEquationsInOrder) {
  // The expected lists are put together from blocks. A name with [1] is the first output of a
  // procedure call and a bare name is an explicit equation: here conditions 3 and 4 are calls that
  // yield ZFACTOR, and Equilibrium5 then fixes it.
  const Names exact = {"Phase_fractions", "Required_VF",     "Enth_constraint", "Comp_constraint",
                       "Comp_constraint", "Comp_constraint", "Equilibrium2",    "Equilibrium3[1]",
                       "Equilibrium4[1]", "Equilibrium5"};
  // Smoothing turns conditions 3 and 4 into explicit equations and needs no Equilibrium5, so this
  // frame has 9 equations for three components where the exact one has 10.
  const Names smooth = {"Phase_fractions", "Required_VF",     "Enth_constraint",
                        "Comp_constraint", "Comp_constraint", "Comp_constraint",
                        "Equilibrium2",    "Equilibrium3",    "Equilibrium4"};
  const Names rigorous = {"Rig_enth_mol_vap[1]", "Rig_dens_mol_vap[1]", "Rig_mole_dens_liq", "Rig_MW_liq[1]",
                          "Rig_MW_vap[1]"};
  // The equilibrium relation is a separate call for each component, hence three times the same [1]
  // name, while the K-values come from one call with a vector output. That makes 14 equations for
  // three components, and 8 once the two groups of three are gone.
  const Names local =
      Names{"Loc_flash2_par[1]",   "Loc_Equilibrium1a[1]", "Loc_Equilibrium1a[1]", "Loc_Equilibrium1a[1]",
            "Loc_enth_mol_vap[1]", "Loc_dens_mol_vap[1]",  "Loc_enth_mol_liq[1]",  "Loc_dens_mass_liq[1]",
            "Loc_MW_liq1[1]",      "Loc_mole_dens_liq",    "Loc_MW_vap[1]"} +
      each("Loc_kvalues1", 3);
  // A procedure basis states neither the component balances nor Equilibrium2. Enth_constraint is
  // left out of this shared part because the PH basis does not state it; the other procedure bases
  // add it directly afterwards.
  const Names procedureFrame = {"Phase_fractions", "Required_VF", "Equilibrium3[1]", "Equilibrium4[1]",
                                "Equilibrium5"};
  // The property calls that follow the flash call on a procedure basis. With the polymer option
  // the first two are replaced by their Pol forms, so the TV case spells out its list instead of
  // using this one.
  const Names properties =
      Names{"Proc_dens_mol_liq[1]"} + each("Proc_kvalues", 3) +
      Names{"Proc_dens_mol_vap[1]", "Proc_mole_dens_liq", "Proc_MW_liq[1]", "Proc_MW_vap[1]"};
  struct Case {
    const char* label;
    std::vector<Setting> settings;
    Names expected;
  };
  // In an index like [3_2] the first number is the output and the second its element. The PH call
  // returns T, VF, Y, X, HV, HL, so Proc_flashPH[3_2] belongs to Y("B") and Proc_flashPH[5] to HV.
  // The basis names are written in mixed case on purpose of coverage: smoothequation and
  // ProcedureTV must both be recognised.
  const Case cases[] = {
      {"defaults",
       {},
       exact + rigorous + Names{"Rig_enth_mol_liq[1]", "Rig_dens_mol_liq[1]"} + each("Rig_Equilibrium1a", 3)},
      {"smoothed",
       {basis("smoothequation")},
       smooth + rigorous + Names{"Rig_enth_mol_liq[1]", "Rig_dens_mol_liq[1]"} +
           each("Rig_Equilibrium1a", 3)},
      {"Murphree",
       {kMurphree},
       exact + rigorous + Names{"Rig_enth_mol_liq[1]", "Rig_dens_mol_liq[1]"} + each("Rig_Equilibrium1b", 3)},
      {"polymer",
       {kPolymer},
       exact + rigorous + Names{"QZ_Eqn20[1]", "QZ_Eqn21[1]"} + each("QZ_Eqn22", 3) +
           each("Rig_Equilibrium1a", 3)},
      {"polymer Murphree",
       {kPolymer, kMurphree},
       exact + rigorous + Names{"QZ_Eqn20[1]", "QZ_Eqn21[1]"} + each("QZ_Eqn22", 3) +
           Names{"Rig_Equilibrium1b", "Rig_Equilibrium1b", "Rig_Equilibrium1b"}},
      {"local", {kLocal}, exact + local},
      {"local Murphree, damped",
       {kLocal, kMurphree, {"GLOBALPROPDAMPING", "On", true}},
       [&] {
         // Works on a fresh copy and renames just the equilibrium calls: Murphree changes that
         // relation and nothing else in the list, and damping changes no name at all.
         Names n = exact + local;
         for (auto& name : n)
           if (name == "Loc_Equilibrium1a[1]") name = "Loc_Equilibrium1b[1]";
         return n;
       }()},
      {"PH",
       {basis("procedureph")},
       procedureFrame +
           Names{"Proc_flashPH[1]", "Proc_flashPH[2]", "Proc_flashPH[3_1]", "Proc_flashPH[3_2]",
                 "Proc_flashPH[3_3]", "Proc_flashPH[4_1]", "Proc_flashPH[4_2]", "Proc_flashPH[4_3]",
                 "Proc_flashPH[5]", "Proc_flashPH[6]"} +
           properties},
      {"TV, polymer",
       {basis("ProcedureTV"), kPolymer},
       procedureFrame +
           Names{"Enth_constraint", "Proc_flashTVOL[1]", "Proc_flashTVOL[2_1]", "Proc_flashTVOL[2_2]",
                 "Proc_flashTVOL[2_3]", "Proc_flashTVOL[3_1]", "Proc_flashTVOL[3_2]", "Proc_flashTVOL[3_3]",
                 "Proc_flashTVOL[4]", "Proc_flashTVOL[5]", "Proc_dens_mol_liqPol[1]"} +
           each("Proc_kvaluesPol", 3) +
           Names{"Proc_dens_mol_vap[1]", "Proc_mole_dens_liq", "Proc_MW_liq[1]", "Proc_MW_vap[1]"}},
      {"Procedure",
       {basis("Procedure")},
       procedureFrame +
           Names{"Enth_constraint", "Proc_flash[1_1]", "Proc_flash[1_2]", "Proc_flash[1_3]",
                 "Proc_flash[2_1]", "Proc_flash[2_2]", "Proc_flash[2_3]", "Proc_flash[3]", "Proc_flash[4]",
                 "Proc_flash[5]"} +
           properties},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // One segment is supplied in every case, so the polymer calls have a segment vector to work
    // on; the cases without the polymer option state no equation for it.
    state("PROPS_FLASH2", R"(A"B"C")", c.settings, R"(S1")");
    EXPECT_EQ(names(), c.expected);
    // Phase_fractions and Required_VF each have a group offset of their own, 18 and 19, and every
    // other equation of every case has to sit at 20.
    for (const auto& eq : m().Equations().equations())
      EXPECT_EQ(eq.offset, eq.name == "Phase_fractions" ? 18 : eq.name == "Required_VF" ? 19 : 20) << eq.name;
  }
  // Pressure and vapour fraction given, two components: the block after the phase factors.
  state("PROPS_FLASH2", R"(A"B")", {basis("ProcedurePV")});
  // The five equations of procedureFrame come first on this basis and are skipped. What remains
  // shows the index lengths following the component count: two components give [2_1] and [2_2]
  // where three would add [2_3].
  const Names all = names();
  EXPECT_EQ(Names(all.begin() + 5, all.end()),
            (Names{"Enth_constraint", "Proc_flashPV[1]", "Proc_flashPV[2_1]", "Proc_flashPV[2_2]",
                   "Proc_flashPV[3_1]", "Proc_flashPV[3_2]", "Proc_flashPV[4]", "Proc_flashPV[5]",
                   "Proc_dens_mol_liq[1]", "Proc_kvalues[1_1]", "Proc_kvalues[1_2]", "Proc_dens_mol_vap[1]",
                   "Proc_mole_dens_liq", "Proc_MW_liq[1]", "Proc_MW_vap[1]"}));
}

// The explicit equations read back as the rows of their tables, with their groups and registrations.
TEST_F(Flash2, TheExplicitEquationsAreTheirRows) {
  // Each case names the table rows that its options should bring in. Conditions 3 and 4 appear
  // only in the smoothed case, since elsewhere they are procedure calls, which the call-site test
  // below covers.
  struct Case {
    const char* label;
    std::vector<Setting> settings;
    std::vector<const char*> rows;
  };
  const Case cases[] = {
      {"defaults",
       {},
       {"Phase_fractions", "Required_VF", "Enth_constraint", "Comp_constraint", "Equilibrium2",
        "Equilibrium5", "Rig_mole_dens_liq"}},
      {"smoothed",
       {basis("SMOOTHEQUATION")},
       {"Phase_fractions", "Required_VF", "Enth_constraint", "Comp_constraint", "Equilibrium2",
        "Equilibrium3", "Equilibrium4", "Rig_mole_dens_liq"}},
      {"polymer Murphree",
       {kPolymer, kMurphree},
       {"Phase_fractions", "Required_VF", "Enth_constraint", "Comp_constraint", "Equilibrium2",
        "Equilibrium5", "Rig_mole_dens_liq", "Rig_Equilibrium1b"}},
      {"local",
       {kLocal},
       {"Phase_fractions", "Required_VF", "Enth_constraint", "Comp_constraint", "Equilibrium2",
        "Equilibrium5", "Loc_mole_dens_liq"}},
      {"PV",
       {basis("ProcedurePV")},
       {"Phase_fractions", "Required_VF", "Equilibrium5", "Enth_constraint", "Proc_mole_dens_liq"}},
      {"PH",
       {basis("ProcedurePH")},
       {"Phase_fractions", "Required_VF", "Equilibrium5", "Proc_mole_dens_liq"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state("PROPS_FLASH2", R"(A"B"C")", c.settings);
    // The set gives the component names for rows that hold per component, so Comp_constraint is
    // named once in a case although the flash states it three times.
    Expected e(Sets{{"ComponentList", texts({"A", "B", "C"})}});
    e.add(rows(), {});
    for (const char* name : c.rows) e.add(rows()[name]);
    expectStated(m().Equations(), &m(), {&rows()}, e);
  }
  // As the tables write them; the polymer Murphree relation registers YIN twice.
  EXPECT_EQ(printed("Required_VF"), "VFR - ((VF - VFACTOR) + LFACTOR)");
  EXPECT_EQ(printed("Equilibrium5"), "-1.0 + ZFACTOR");
  // A single component leaves one equation of this name, which matters because registered()
  // describes the first match it finds.
  state("PROPS_FLASH2", R"(A")", {kPolymer, kMurphree});
  EXPECT_EQ(registered("Rig_Equilibrium1b"), R"(Y("A"), YIN("A"), EFF("A"), K("A"), X("A"), YIN("A"))");
}

// With no tolerance a smoothed condition is the smaller of the phase factor and the phase fraction.
TEST_F(Flash2, WithoutToleranceTheSmoothedConditionIsTheSmallerOfFactorAndFraction) {
  state("PROPS_FLASH2", R"(A"B")", {basis("SmoothEquation"), {"GLOBALFLASHSMOOTHTOL", "0", true}});
  // Finds the equation by name and evaluates it by its position in the stated list. It uses the
  // values the variables hold at the time of the call, so the test can change LF or LFACTOR in
  // between without stating the equations again.
  auto residual = [&](const char* name) {
    const auto& equations = m().Equations().equations();
    for (size_t k = 0; k < equations.size(); ++k)
      if (equations[k].name == name) {
        const auto r = tekmo::residualOf(m().Equations(), k);
        EXPECT_TRUE(r.ok) << r.error;
        return r.value;
      }
    // An unknown name is recorded as a failure, and the 0.0 merely lets the test go on.
    ADD_FAILURE() << name << " not stated";
    return 0.0;
  };
  setText(flash().LF, "0.7");
  // Both sides of the minimum are tried against LF = 0.7: a factor of 0.3 is the smaller and is
  // returned, while 0.9 is larger, so the fraction 0.7 comes back.
  for (const auto& [factor, smaller] : {std::pair{"0.3", 0.3}, std::pair{"0.9", 0.7}}) {
    setText(flash().LFACTOR, factor);
    EXPECT_NEAR(residual("Equilibrium3"), smaller, 1e-12) << factor;
  }
  // The same for the vapour condition, with the fraction as the smaller one: min(0.25, 0.5) =
  // 0.25.
  setText(flash().VF, "0.25");
  setText(flash().VFACTOR, "0.5");
  EXPECT_NEAR(residual("Equilibrium4"), 0.25, 1e-12);
}

// Every call site once: class, mode and argument order (as the call describes itself), identifier and
// flag. Two components and one polymer segment; a per-component site as its last component's call.
TEST_F(Flash2, EveryCallSiteHasItsClassModeIdentifierFlagAndArguments) {
  // These spell arguments as a call describes them: a vector shows its length and then its
  // elements. POLYMER stands for three consecutive arguments, the middle one a vector over the
  // single segment S1.
  const std::string Y = R"([2: Y("A"), Y("B")])", X = R"([2: X("A"), X("B")])", Z = R"([2: Z("A"), Z("B")])",
                    K = R"([2: K("A"), K("B")])", EFF = R"([2: EFF("A"), EFF("B")])",
                    YIN = R"([2: YIN("A"), YIN("B")])", RESID = R"([2: RESID("A"), RESID("B")])",
                    POLYMER = R"(ZMOMC, [1: SFLOWC("S1")], SMOMC)";
  // Builds the expected description for a routine of library pbx, so that a table entry shows just
  // what varies: class, routine, mode, inputs and outputs.
  auto pbx = [](const char* cls, const char* routine, int mode, const std::string& in,
                const std::string& out) {
    return std::string("QZProc_") + cls + " " + routine + "@pbx mode " + std::to_string(mode) + " in (" + in +
           ") out (" + out + ")";
  };
  // The same for library QZPropMod. The name refers to the library, not to the property mode: the
  // rigorous equilibrium relations use it as well.
  auto local = [](const char* cls, const char* routine, int mode, const std::string& in,
                  const std::string& out) {
    return std::string("QZProc_") + cls + " " + routine + "@QZPropMod mode " + std::to_string(mode) +
           " in (" + in + ") out (" + out + ")";
  };
  const std::string flashOut = "T, " + Y + ", " + X + ", HV, HL";
  // The union of the sites from four runs without the polymer option, rigorous and local, each
  // with both efficiency types. Only Loc_flash2_par carries the flag. Sites called per component
  // show B, because sites() drops the index and a later call replaces an earlier one of the same
  // name.
  const std::map<std::string, Site> expected = {
      {"Equilibrium3",
       {355512976, false, "QZProc_PPHASEFAC VX55IF_spphasef@Runvex mode 20 in (LF, LFACTOR) out (ZFACTOR)"}},
      {"Equilibrium4",
       {355513088, false, "QZProc_PPHASEFAC VX55IF_spphasef@Runvex mode 20 in (VF, VFACTOR) out (ZFACTOR)"}},
      {"Rig_enth_mol_vap", {355510512, false, pbx("PENTH_MOL_VAP", "VX55IF_gpidvhx", 0, "T, P, " + Y, "HV")}},
      {"Rig_dens_mol_vap",
       {355514096, false, pbx("PDENS_MOL_VAP", "VX55IF_gpidvmx", 0, "T, P, " + Y, "RHOV")}},
      {"Rig_MW_liq", {355512304, false, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", 0, X, "MWL")}},
      {"Rig_MW_vap", {355513648, false, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", 0, Y, "MWV")}},
      {"Rig_enth_mol_liq", {355513312, false, pbx("PENTH_MOL_LIQ", "VX55IF_gpidlhx", 0, "T, P, " + X, "HL")}},
      {"Rig_dens_mol_liq",
       {355513760, false, pbx("PDENS_MOL_LIQ", "VX55IF_gpidlmx", 0, "T, P, " + X, "RHOL")}},
      {"Rig_Equilibrium1a",
       {355514208, false,
        local("PYKX", "VX55IF_spykxD", 0, Y + ", " + X + ", " + EFF + ", 0.0, T, P, VALIDPHASES", RESID)}},
      {"Rig_Equilibrium1b",
       {355515440, false,
        local("PYKX_MURPHREE", "VX55IF_spykx_murphreeD", 0,
              Y + ", " + X + ", " + EFF + ", 0.0, " + YIN + ", T, P, VALIDPHASES", RESID)}},
      {"Loc_flash2_par",
       {355509616, true,
        local("PFLASH2_PAR", "VX55IF_gpl2pf", 10,
              "T, P, " + X + ", " + Y + ", LF, " + K + ", HL, HV, RHOML, RHOV, MWL, MWV, 0", "DSID")}},
      {"Loc_Equilibrium1a",
       {355520928, false,
        local("PYKXL", "VX55IF_spykxl", 0, R"(Y("B"), X("B"), EFF("B"), 0.0, T, P, "B", DSID, 1)",
              R"(RESID("B"))")}},
      {"Loc_Equilibrium1b",
       {355520368, false,
        local("PYKX_MURPHREEL", "VX55IF_spykx_murphreel", 0,
              R"(Y("B"), X("B"), EFF("B"), 0.0, YIN("B"), T, P, "B", DSID, 1)", R"(RESID("B"))")}},
      {"Loc_enth_mol_vap",
       {355521600, false, local("PENTH_MOL_VAPL", "VX55IF_pbxvex", 0, "T, P, " + Y + ", DSID", "HV")}},
      {"Loc_dens_mol_vap",
       {355522832, false, local("PDENS_MOL_VAPL", "VX55IF_pbxvmx", 0, "T, P, DSID", "RHOV")}},
      {"Loc_enth_mol_liq",
       {355521040, false, local("PENTH_MOL_LIQL", "VX55IF_pbxlex", 0, "T, " + X + ", DSID, 1", "HL")}},
      {"Loc_dens_mass_liq",
       {355522608, false, local("PDENS_MASS_LIQL", "VX55IF_pbxldx", 0, "T, DSID, 1", "RHOML")}},
      {"Loc_MW_liq1", {355517792, false, local("PMOLWEIGHTL", "VX55IF_pbx0wx", 0, X + ", DSID", "MWL")}},
      {"Loc_MW_vap", {355516672, false, local("PMOLWEIGHTL", "VX55IF_pbx0wx", 0, Y + ", DSID", "MWV")}},
      {"Loc_kvalues1", {355521152, false, local("PKVALUESL", "VX55IF_pbx0kx", 0, "T, P, DSID, 1", K)}},
  };
  // The polymer forms; the vaporization relation has the plain one's name.
  const std::map<std::string, Site> polymerOnly = {
      {"QZ_Eqn20",
       {355514320, false, pbx("PENTH_MOL_LIQP", "VX55IF_gpipenth", 0, "T, P, " + X + ", " + POLYMER, "HL")}},
      {"QZ_Eqn21",
       {355514656, false, pbx("PDENS_MOL_LIQP", "VX55IF_gpipden", 0, "T, P, " + X + ", " + POLYMER, "RHOL")}},
      {"QZ_Eqn22",
       {355514768, false,
        pbx("PKVALUESP_MOL", "VX55IF_gpipkvl", 0, "T, P, " + X + ", " + POLYMER + ", " + Y, K)}},
      {"Rig_Equilibrium1a",
       {355508720, false,
        pbx("PYKXP", "VX55IF_spykxp", 0,
            Y + ", " + X + ", " + EFF + ", 0.0, T, P, " + POLYMER + ", VALIDPHASES", RESID)}},
  };
  // The union over the four procedure bases, each with and without the polymer option.
  // Equilibrium3 and Equilibrium4 make the same calls as on the equation basis but under other
  // identifiers, so the two tables cannot be merged by name.
  const std::map<std::string, Site> procedure = {
      {"Proc_flashPH",
       {355517008, false,
        pbx("PFLASHPH", "VX55IF_gpi2ph", 100, "P, H, " + Z, "T, VF, " + Y + ", " + X + ", HV, HL")}},
      {"Proc_flashPHPol",
       {355522720, false,
        pbx("PFLASHPHP", "VX55IF_gpip2ph", 100, "P, H, " + Z + ", " + POLYMER,
            "T, VF, " + Y + ", " + X + ", HV, HL")}},
      {"Proc_flashPV", {355522160, false, pbx("PFLASHPV", "VX55IF_gpi2pv", 100, "P, VF, " + Z, flashOut)}},
      {"Proc_flashPVOL",
       {355522048, false, pbx("PFLASHPVP", "VX55IF_gpip2pv", 100, "P, VF, " + Z + ", " + POLYMER, flashOut)}},
      {"Proc_flashTV",
       {355516336, false,
        pbx("PFLASHTV", "VX55IF_gpi2tv", 100, "T, VF, " + Z, "P, " + Y + ", " + X + ", HV, HL")}},
      {"Proc_flashTVOL",
       {355516448, false,
        pbx("PFLASHTVP", "VX55IF_gpip2tv", 100, "T, VF, " + Z + ", " + POLYMER,
            "P, " + Y + ", " + X + ", HV, HL")}},
      {"Proc_flash",
       {355517904, false, pbx("PFLASH", "VX55IF_gpi2fe", 100, "T, P, " + Z, Y + ", " + X + ", VF, HV, HL")}},
      {"Proc_flashPol",
       {355516560, false,
        pbx("PFLASHP_MOL", "VX55IF_gpipfl2", 100, "T, P, " + Z + ", " + POLYMER,
            Y + ", " + X + ", VF, HV, HL")}},
      {"Proc_dens_mol_liq",
       {355520704, false, pbx("PDENS_MOL_LIQ", "VX55IF_gpidlmx", 0, "T, P, " + X, "RHOL")}},
      {"Proc_kvalues", {355518016, false, pbx("PKVALUES", "VX55IF_gpid0kx", 0, "T, P, " + X + ", " + Y, K)}},
      {"Proc_dens_mol_liqPol",
       {355518464, false, pbx("PDENS_MOL_LIQP", "VX55IF_gpipden", 0, "T, P, " + X + ", " + POLYMER, "RHOL")}},
      {"Proc_kvaluesPol",
       {355521376, false,
        pbx("PKVALUESP_MOL", "VX55IF_gpipkvl", 0, "T, P, " + X + ", " + POLYMER + ", " + Y, K)}},
      {"Proc_dens_mol_vap",
       {355516784, false, pbx("PDENS_MOL_VAP", "VX55IF_gpidvmx", 0, "T, P, " + Y, "RHOV")}},
      {"Proc_MW_liq", {355517344, false, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", 0, X, "MWL")}},
      {"Proc_MW_vap", {355521488, false, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", 0, Y, "MWV")}},
      {"Equilibrium3",
       {355520144, false, "QZProc_PPHASEFAC VX55IF_spphasef@Runvex mode 20 in (LF, LFACTOR) out (ZFACTOR)"}},
      {"Equilibrium4",
       {355517680, false, "QZProc_PPHASEFAC VX55IF_spphasef@Runvex mode 20 in (VF, VFACTOR) out (ZFACTOR)"}},
  };
  // Runs each group of settings and merges its sites by name, the last run winning. That is sound
  // only while equal names mean equal sites within the runs collected together, so groups where
  // they differ are collected separately.
  auto collect = [&](const std::vector<std::vector<Setting>>& cases) {
    std::map<std::string, Site> seen;
    for (const auto& settings : cases) {
      state("PROPS_FLASH2", R"(A"B")", settings, R"(S1")");
      for (auto& [name, site] : sites()) seen[name] = site;
    }
    return seen;
  };
  // Comparing complete maps catches an unexpected call site as well as an absent one.
  EXPECT_EQ(collect({{}, {kMurphree}, {kLocal}, {kLocal, kMurphree}}), expected);
  // Kept out of the collection above because a polymer flash reuses the name Rig_Equilibrium1a for
  // a different call and identifier, which would overwrite the plain one. Here only the listed
  // sites are compared, and at() throws if one of them was not built.
  const auto polymer = collect({{kPolymer}});
  for (const auto& [name, site] : polymerOnly) EXPECT_EQ(polymer.at(name), site) << name;
  // Four bases times two polymer choices make eight runs. The flash calls have different names in
  // the two forms, for example Proc_flashPV and Proc_flashPVOL, so neither hides the other in the
  // merged map.
  std::vector<std::vector<Setting>> bases;
  for (const char* b : {"ProcedurePH", "ProcedurePV", "ProcedureTV", "Procedure"})
    for (bool polymer : {false, true})
      bases.push_back(polymer ? std::vector<Setting>{basis(b), kPolymer} : std::vector<Setting>{basis(b)});
  EXPECT_EQ(collect(bases), procedure);
  // Damping changes the fit's constant and identifier, nothing else.
  const auto damped = collect({{kLocal, {"PROPDAMPING", "on"}}}).at("Loc_flash2_par");
  // Starts from the undamped site and changes two things, so that any other difference fails the
  // comparison.
  Site want = expected.at("Loc_flash2_par");
  want.id = 355516896;
  // The closing parenthesis ties the match to the end of the input list, and 7 is the length of
  // the text replaced. If the undamped text stopped ending this way, find would return npos and
  // replace would throw.
  want.call.replace(want.call.find("MWV, 0)"), 7, "MWV, 1)");
  EXPECT_EQ(damped, want);
}

// Counting equals emitting (names, groups, nonzeros) in every combination of the options, with no
// component and with three; with none the rigorous block states 7 equations and the local block 8.
TEST_F(Flash2, CountingEqualsEmittingInEveryCombination) {
  // 2 component lists, 6 bases and four options of two values each make 192 runs. The cast is
  // needed because a bare nullptr and a string literal have no common type from which the loop's
  // list could be deduced.
  for (const char* components : {static_cast<const char*>(nullptr), R"(A"B"C")"})
    for (const char* b :
         {"Equation", "SmoothEquation", "ProcedurePH", "ProcedurePV", "ProcedureTV", "Procedure"})
      for (const char* mode : {"Rigorous", "Local"})
        for (const char* polymer : {"No", "Yes"})
          for (const char* eff : {"Vaporization", "Murphree"})
            for (const char* damping : {"Off", "On"}) {
              // The trace names the whole combination, as 192 runs share the same few checks.
              SCOPED_TRACE(std::string(components ? "3 " : "0 ") + b + " " + mode + " " + polymer + " " +
                           eff + " " + damping);
              // The element's own mode, so that it holds also for a polymer flash.
              state("PROPS_FLASH2", components,
                    {basis(b),
                     {"PROPMODE", mode},
                     {"POLYMERPROP", polymer},
                     {"EFFTYPE", eff},
                     {"PROPDAMPING", damping}});
              // The count the flash keeps for itself must equal the number of equations stated;
              // state() has already compared the two in detail through crossCheck.
              EXPECT_EQ(flash().m_ownEqnCount, static_cast<int64_t>(names().size()));
              // The fixed totals below hold for an empty component list, where the per-component
              // equations vanish and the scalar ones remain.
              if (components) continue;
              // The first letter is enough to tell the bases apart: P for the four procedure ones,
              // E for the exact and S for the smoothed equation basis.
              const bool equationBasis = b[0] != 'P';
              // These are the frames of the order test without their three component balances: 10
              // - 3 = 7 exact and 9 - 3 = 6 smoothed. The procedure frame has no balances and
              // stays at 5.
              const size_t frame = equationBasis ? (b[0] == 'E' ? 7 : 6) : 5;
              // On a procedure basis the 9 are the scalar results of the flash and property calls,
              // plus Enth_constraint where it is stated. For PH that is T, VF, HV, HL and five
              // properties; for PV it is Enth_constraint, T, HV, HL and the same five. The
              // property mode does not alter this number.
              const size_t block = !equationBasis ? 9 : mode[0] == 'R' ? 7 : 8;
              // For example, the exact basis with local properties gives 7 + 8 = 15, the smoothed
              // one with rigorous properties 6 + 7 = 13, and each procedure basis 5 + 9 = 14.
              EXPECT_EQ(names().size(), frame + block);
            }
}

}  // namespace
