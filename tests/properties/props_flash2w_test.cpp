// The free-water flash's assignments and equations: the statements and their values, which equations
// each flash basis and property mode states in what order and group, the explicit rows held against
// their tables (the water rows once, on the water component), every call site's class, mode,
// identifier, flag and arguments, a water component missing from the list, and counting against
// emitting over every option combination.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "declarations/assignments/program.h"
#include "tests/properties/props_flash2_fixture.h"
#include "tests/support/equation_rows.h"

namespace {

using namespace properties;
using namespace properties::flash2;
using namespace testsupport::rows;
using tekmo::EventKind;
using Names = std::vector<std::string>;

// The row file is loaded on the first call and kept for the whole run, so the tests that compare
// against it share one copy and the reference stays valid.
const RowFile& rows() {
  static const RowFile f("props_flash2w.rows");
  return f;
}

// One recorded assignment. The defaulted comparison takes number, target and value together, so
// comparing two vectors of these also checks the order of the statements.
struct Statement {
  int number;
  std::string target, value;
  bool operator==(const Statement&) const = default;
};
// GoogleTest picks this up to print a mismatch as "17 T.LOWER = -253.15"; without it a failure
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const Statement& s) {
  return out << s.number << " " << s.target << " = " << s.value;
}

// Lets the expected lists below be written as sums. Names is only an alias of a standard vector,
// so the operator is found because its callers sit in this namespace. A bare brace list cannot be
// an operand, which is why each literal part is spelled Names{...}.
Names operator+(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// name[k_1] .. name[k_n]
Names elements(const std::string& name, int output, int n) {
  // Both numbers in the brackets count from one: elements("Rig_kvalues1", 1, 3) gives
  // Rig_kvalues1[1_1], Rig_kvalues1[1_2] and Rig_kvalues1[1_3]. With n = 0 the list is empty.
  Names out;
  for (int k = 1; k <= n; ++k)
    out.push_back(name + "[" + std::to_string(output) + "_" + std::to_string(k) + "]");
  return out;
}
// For equations that are stated once per component under one unchanged name, in contrast to
// elements(), where one call has an output for each component.
Names times(const std::string& name, int n) { return Names(static_cast<size_t>(n), name); }

// This sets the flowsheet's GLOBALPROPMODE, not the block's own PROPMODE. The block picks it up
// through its assignments, so the tests that use it also exercise that path.
const Setting kLocal{"GLOBALPROPMODE", "Local", true};
const Setting kPolymer{"POLYMERPROP", "Yes"};
const Setting kMurphree{"EFFTYPE", "Murphree"};
// The tests pass the same basis in different spellings, such as "smoothequation" and
// "SmoothEquation", and expect the same equations, so the comparison of option texts has to ignore
// case.
Setting basis(const char* value) { return {"GLOBALFLASHBASIS", value, true}; }
// Each name is closed by a quote, the last one too, so this is a list of three. Water stands in
// the middle, which means that a water row found at "Water" was not simply taken from the first or
// last component.
const char* const kWithWater = R"(A"Water"C")";

class Flash2W : public FlashTest {
 protected:
  // Builds a fresh model, runs only its assignments and returns what they recorded. The order
  // matters: the reset comes first, and the globals are set after it and before
  // ExecuteAssignments, so that the statements can see them. Equations are never stated here.
  std::vector<Statement> assign(const char* components, std::vector<Setting> globals = {}) {
    testsupport::resetHost();
    model = std::make_unique<Ref<>>(type("PROPS_FLASH2W").factory());
    for (const Setting& g : globals) {
      std::string why;
      // A refused global fails the test with the host's reason but does not stop it, so the
      // remaining settings are still applied.
      EXPECT_TRUE(tekmo::flowsheet().SetGlobalText(g.name, g.text, &why)) << why;
    }
    // A null pointer leaves the component list untouched, which is how a test asks for a model
    // without components. An empty text would be a different request.
    if (components) setText(m().ComponentList, components);
    m().SetDims();
    // Drops whatever the set-up and SetDims recorded, so that the events read below come from
    // ExecuteAssignments alone.
    tekmo::recorder().clear();
    m().ExecuteAssignments(1, 0);
    std::vector<Statement> out;
    // Events without a context are passed over. The target joins name and facet with a dot, so a
    // lower bound reads "T.LOWER" while a plain value reads "T", and the two cannot be mistaken
    // for each other in the comparison.
    for (const tekmo::Event* e : events(EventKind::Assign))
      if (e->hasContext)
        out.push_back({e->stmt, e->name + (e->facet.empty() ? "" : "." + e->facet), e->detail});
    return out;
  }
  // The cast is to a reference, so a model of another type throws std::bad_cast instead of giving
  // a null pointer. A model must have been built first, by assign(), run() or state().
  QZ_PROPS_FLASH2W& flash() { return dynamic_cast<QZ_PROPS_FLASH2W&>(m()); }
};

// The flowsheet's globals come first (1 to 10), then the block's own options and bounds, which
// repeat those values: T_MIN in statement 9 returns as T.LOWER in statement 17, and P_MAX in
// statement 6 as P.UPPER in statement 20.
TEST_F(Flash2W, TheStatementsSetGlobalsOptionsBoundsAndFixedValuesInOrder) {
  // The values are compared as recorded text, so a text value carries its quotes, and a number
  // must match in its printed form: 1e-06, not 0.000001.
  std::vector<Statement> want = {{1, "GLOBALFLASHBASIS", "\"Equation\""},
                                 {2, "GLOBALFLASHSMOOTHTOL", "1e-06"},
                                 {3, "GLOBALPROPDAMPING", "\"Off\""},
                                 {4, "GLOBALPROPMODE", "\"Rigorous\""},
                                 {5, "MWW", "18.01528"},
                                 {6, "P_MAX", "500"},
                                 {7, "P_MIN", "1e-05"},
                                 {8, "T_MAX", "9726.85"},
                                 {9, "T_MIN", "-253.15"},
                                 {10, "WATERID", "\"Water\""},
                                 {11, "PROPMODE", "\"Rigorous\""},
                                 {12, "EFFTYPE", "\"Vaporization\""},
                                 {13, "FLASHBASIS", "\"Equation\""},
                                 {14, "RIGOR", "\"DECANT\""},
                                 {15, "PROPDAMPING", "\"Off\""},
                                 {16, "FLASHSMOOTHTOL", "1e-06"},
                                 {17, "T.LOWER", "-253.15"},
                                 {18, "T.UPPER", "9726.85"},
                                 {19, "P.LOWER", "1e-05"},
                                 {20, "P.UPPER", "500"}};
  // Adds one entry per component under the same statement number, so a statement must finish all
  // its components before the next number begins. The facet is passed with its dot, because it
  // follows the subscript: each(28, "EFF1", ".SPEC", ...) expects EFF1("A").SPEC.
  auto each = [&](int n, const char* array, const char* facet, const char* value) {
    for (const char* c : {"A", "B", "C", "D"})
      want.push_back({n, std::string(array) + "(\"" + c + "\")" + facet, value});
  };
  each(21, "X1", "", "0.25");
  each(22, "X2", "", "0.25");
  each(23, "Y", "", "0.25");
  each(24, "Z", "", "0.25");
  // The bounds fit the Required_VF row, VFR = VF - VFACTOR + 1000 * L1FACTOR * L2FACTOR. With the
  // four quantities between 0 and 1, the smallest value is 0 - 1 + 0 = -1 and the largest is 1 - 0
  // + 1000 = 1001.
  want.push_back({25, "VFR.LOWER", "-1"});
  want.push_back({26, "VFR.UPPER", "1001"});
  want.push_back({27, "MWL2", "18.01528"});
  // The specification is expected before the value, for EFF1 and RESID across all their components
  // and for the scalar EFF2 alike.
  each(28, "EFF1", ".SPEC", "spec 4");
  each(29, "EFF1", "", "1");
  want.push_back({30, "EFF2.SPEC", "spec 4"});
  want.push_back({31, "EFF2", "1"});
  each(32, "RESID", ".SPEC", "spec 4");
  each(33, "RESID", "", "0");
  want.push_back({34, "POLYMERPROP", "\"No\""});
  // None of the four components is Water, yet no problem may be reported: a missing water
  // component is noticed when the equations are handled, and assign() does not get that far.
  EXPECT_EQ(assign(R"(A"B"C"D")"), want);
  EXPECT_EQ(problems(), std::vector<std::string>{});
  // Statement holds only text, and the text of a whole number does not tell whether it was
  // assigned as an integer or as a real, so the kind is checked separately.
  for (const tekmo::Event* e : events(EventKind::Assign))
    if (e->stmt == 25 || e->stmt == 26) {
      EXPECT_EQ(e->valueKind, "integer") << e->stmt;
    }
  // YIN keeps its type's value.
  auto* yin = dynamic_cast<QZ_VarParamProp*>(flash().YIN.Find("D"));
  // Stops the test here if the element is missing or of another type, since the next line
  // dereferences the pointer.
  ASSERT_NE(yin, nullptr);
  EXPECT_EQ(yin->Real(), 0.5);
  // The type declares statements up to 35, while the list above ends at 34: the last one records
  // no assignment in this run.
  EXPECT_EQ(QZ_PROPS_FLASH2W::AssignmentStatements().numbers().back(), 35);
}

// Without components the loops make nothing, yet EFF2 is fixed and MWL2 takes the flowsheet's MWW.
TEST_F(Flash2W, WithoutComponentsTheScalarsAreStillSetAndMwl2FollowsMww) {
  // Only the numbers are kept. The gaps, 21 to 24, 28, 29, 32 and 33, are the statements made per
  // component.
  std::vector<int> numbers;
  for (const Statement& s : assign(nullptr, {{"MWW", "18.0", true}})) numbers.push_back(s.number);
  EXPECT_EQ(numbers, (std::vector<int>{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                                       14, 15, 16, 17, 18, 19, 20, 25, 26, 27, 30, 31, 34}));
  // Statement 5 assigns 18.01528 to MWW and still appears in the list, yet MWL2 reads 18.0. The
  // value given to the flowsheet beforehand must therefore outlast the default.
  EXPECT_EQ(flash().MWL2.Real(), 18.0);
  EXPECT_EQ(flash().EFF2.Real(), 1.0);
  EXPECT_EQ(flash().EFF2.SPEC.Integer(), 4);
}

// The flowsheet asks for Local in both rounds. The "No" round is the control: there PROPMODE must
// follow the flowsheet, which shows that the switch to Rigorous comes from POLYMERPROP and not
// from the setting being ignored.
TEST_F(Flash2W, APolymerFlashIsRigorousWhateverTheFlowsheetSays) {
  for (const char* polymer : {"YES", "No"}) {
    SCOPED_TRACE(polymer);
    run("PROPS_FLASH2W", kWithWater, {kLocal, {"POLYMERPROP", polymer}});
    EXPECT_STREQ(flash().PROPMODE.String(), polymer[0] == 'Y' ? "Rigorous" : "Local");
  }
}

// ---- equations ----------------------------------------------------------------------------------

const Names kFrame = {"Phase_fractions", "Required_VF", "QZ_Eqn3"};
// Six equations for three components: Mole_fractions is stated per component and the other three
// once. Without components three remain, which the counting test at the end relies on.
const Names kBalances =
    Names{"Enth_constraint"} + times("Mole_fractions", 3) + Names{"Equilibrium3", "Equilibrium4"};
// The subscript [1] marks the output of a procedure call, a bare name an explicit row. The exact
// form thus has three calls and the row Equilibrium8; the smoothed form has rows under the same
// three names and no Equilibrium8, so it is one equation shorter.
const Names kExact = {"Equilibrium5[1]", "Equilibrium6[1]", "Equilibrium7[1]", "Equilibrium8"};
const Names kSmooth = {"Equilibrium5", "Equilibrium6", "Equilibrium7"};
// Two of the three components: the constraint skips the water component. When WATERID names none
// of them, it is stated for all three.
const Names kFreeWater = times("FW_Constraint", 2);
// The part of the rigorous block that is the same with and without polymer. Only the first
// liquid's density and enthalpy and the K-values change, and those are the two lists that follow.
const Names kRigorous = {"Rig_dens_mol_vap[1]",  "Rig_mole_dens_liq1",  "Rig_mole_dens_liq2",
                         "Rig_MW_liq1[1]",       "Rig_MW_vap[1]",       "Rig_enth_mol_vap[1]",
                         "Rig_dens_mol_liq2[1]", "Rig_enth_mol_liq2[1]"};
// The single Rig_kvalues2 call has two scalar outputs, K1W and K2W, hence [1] and [2] and not
// component subscripts.
const Names kRigorousPlain = Names{"Rig_dens_mol_liq1[1]", "Rig_enth_mol_liq1[1]"} +
                             elements("Rig_kvalues1", 1, 3) + Names{"Rig_kvalues2[1]", "Rig_kvalues2[2]"};
const Names kRigorousPolymer =
    Names{"QZ_Eqn32[1]", "QZ_Eqn33[1]"} + elements("QZ_Eqn34", 1, 3) + Names{"QZ_Eqn35[1]", "QZ_Eqn35[2]"};
// The relation is passed with its [1] because the local form makes a separate call for each
// component, each with one output, so the same name comes three times. The K-value call for water
// returns only K2W, and the explicit row Loc_K1W supplies K1W.
Names local(const char* relation, const char* water) {
  return times(relation, 3) + Names{water} +
         Names{"Loc_flash2w_par[1]",    "Loc_enth_mol_vap[1]", "Loc_dens_mol_vap[1]", "Loc_enth_mol_liq1[1]",
               "Loc_dens_mass_liq1[1]", "Loc_molewt_liq1[1]",  "Loc_mole_dens_liq1",  "Loc_enth_mol_liq2[1]",
               "Loc_dens_mass_liq2[1]", "Loc_mole_dens_liq2",  "Loc_molewt_vap[1]"} +
         elements("Loc_kvalues1", 1, 3) + Names{"Loc_K1W", "Loc_kvalues2[1]"};
}
// Seven equations and no balances, since the flash call itself returns the phase compositions.
// Enth_constraint is added by the cases that need it; the PH flash does not, as it takes H as an
// input.
const Names kProcedureFrame = kFrame + kExact;
// There are no enthalpy equations here, unlike in the rigorous block, because every flash call
// already returns HV, HL1 and HL2. With polymer the first liquid's density and the K-values are
// swapped for their polymer forms.
Names procedureProperties(bool polymer) {
  return Names{"Proc_dens_mol_vap[1]", "Proc_dens_mol_liq2[1]", "Proc_mole_dens_liq1",
               "Proc_mole_dens_liq2",  "Proc_MW_liq1[1]",       "Proc_MW_vap[1]"} +
         (polymer ? Names{"QZ_Eqn82[1]"} + elements("QZ_Eqn83", 1, 3) + Names{"QZ_Eqn84[1]", "QZ_Eqn84[2]"}
                  : Names{"Proc_dens_mol_liq1[1]"} + elements("Proc_kvalues1", 1, 3) +
                        Names{"Proc_kvalues2[1]", "Proc_kvalues2[2]"});
}
// The flash's outputs: the scalars before the three composition arrays, then those after them.
Names flashOutputs(const std::string& name, int before, int after) {
  // An array counts as one output, so numbering continues after it. For
  // flashOutputs("Proc_flashPV", 1, 4) the list is [1] for T, [2_1] to [4_3] for Y, X1 and X2,
  // then [5] to [8] for LF2, HV, HL1 and HL2: 1 + 9 + 4 = 14 names.
  Names out;
  for (int k = 1; k <= before; ++k) out.push_back(name + "[" + std::to_string(k) + "]");
  for (int a = 0; a < 3; ++a) out = out + elements(name, before + 1 + a, 3);
  // The three arrays take the numbers before + 1 to before + 3, so the trailing scalars start at
  // before + 4.
  for (int k = before + 4; k < before + 4 + after; ++k) out.push_back(name + "[" + std::to_string(k) + "]");
  return out;
}

// The cases differ in how the list is put together, not only in single names: the local block
// opens with its equilibrium relations, while the rigorous block ends with them.
TEST_F(Flash2W, EachBasisAndPropertyModeStatesItsEquationsInOrder) {
  struct Case {
    const char* label;
    std::vector<Setting> settings;
    Names expected;
  };
  // Shared by the equation cases except the smoothed one, which has to replace kExact in the
  // middle of the list and is therefore written out.
  const Names equationFrame = kFrame + kBalances + kExact + kFreeWater;
  const Case cases[] = {
      {"defaults",
       {},
       equationFrame + kRigorous + kRigorousPlain + elements("Rig_Equilibrium1a", 1, 3) +
           Names{"Rig_Equilibrium2a"}},
      {"smoothed",
       {basis("smoothequation")},
       kFrame + kBalances + kSmooth + kFreeWater + kRigorous + kRigorousPlain +
           elements("Rig_Equilibrium1a", 1, 3) + Names{"Rig_Equilibrium2a"}},
      {"Murphree",
       {kMurphree},
       equationFrame + kRigorous + kRigorousPlain + elements("Rig_Equilibrium1b", 1, 3) +
           Names{"Rig_Equilibrium2b"}},
      {"polymer",
       {kPolymer},
       equationFrame + kRigorous + kRigorousPolymer + times("QZ_Eqn36", 3) + Names{"QZ_Eqn37"}},
      {"polymer Murphree",
       {kPolymer, kMurphree},
       equationFrame + kRigorous + kRigorousPolymer + times("QZ_Eqn38", 3) + Names{"QZ_Eqn39"}},
      {"local", {kLocal}, equationFrame + local("Loc_Equilibrium1a[1]", "Loc_Equilibrium2a")},
      {"local Murphree, damped",
       {kLocal, kMurphree, {"PROPDAMPING", "On"}},
       equationFrame + local("Loc_Equilibrium1b[1]", "Loc_Equilibrium2b")},
      {"PV",
       {basis("ProcedurePV")},
       kProcedureFrame + Names{"Enth_constraint"} + flashOutputs("Proc_flashPV", 1, 4) +
           procedureProperties(false)},
      {"PH, polymer",
       {basis("procedureph"), kPolymer},
       kProcedureFrame + flashOutputs("Proc_flashPHPol", 2, 4) + procedureProperties(true)},
      {"Procedure",
       {basis("Procedure")},
       kProcedureFrame + Names{"Enth_constraint"} + flashOutputs("Proc_flash", 0, 5) +
           procedureProperties(false)},
      {"TV, polymer",
       {basis("ProcedureTV"), kPolymer},
       kProcedureFrame + Names{"Enth_constraint"} + flashOutputs("Proc_flashTVPol", 1, 4) +
           procedureProperties(true)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The one polymer segment is supplied in every case, so a case without polymer also shows that
    // the segment alone adds no equations.
    state("PROPS_FLASH2W", kWithWater, c.settings, R"(S1")");
    EXPECT_EQ(names(), c.expected);
    for (const auto& eq : m().Equations().equations()) {
      // The first three equations each have an offset of their own, and everything else shares 24,
      // whatever the basis. A new equation outside that shared group needs an entry here.
      const std::map<std::string, int> own = {{"Phase_fractions", 21}, {"Required_VF", 22}, {"QZ_Eqn3", 23}};
      EXPECT_EQ(eq.offset, own.count(eq.name) ? own.at(eq.name) : 24) << eq.name;
    }
  }
  // Counts worked out by hand, as a check on the helper lists themselves: 3 + 6 + 4 + 2 = 15 for
  // the frame, and 12 + 14 + 1 = 27 for the PV block with its Enth_constraint.
  EXPECT_EQ((kFrame + kBalances + kExact + kFreeWater).size(), 15u);
  EXPECT_EQ(procedureProperties(false).size() + flashOutputs("Proc_flashPV", 1, 4).size() + 1, 27u);
}

// The explicit equations read back as the rows of their tables, the water rows once, on "Water".
TEST_F(Flash2W, TheExplicitEquationsAreTheirRowsAndTheWaterRowsAreStatedOnce) {
  // Rows common to all the equation cases, in the order they are stated. Each is named once, even
  // Mole_fractions, because Expected is given the sets over which a row repeats.
  const std::vector<const char*> head = {"Phase_fractions", "Required_VF",  "QZ_Eqn3",     "Enth_constraint",
                                         "Mole_fractions",  "Equilibrium3", "Equilibrium4"};
  struct Case {
    const char* label;
    std::vector<Setting> settings;
    std::vector<const char*> rows;
  };
  // Only explicit rows are listed, in statement order; names that belong to procedure calls, such
  // as Rig_kvalues1, have no place here and are covered by the call-site test. That is why
  // Equilibrium5 to Equilibrium7 appear in the smoothed case alone.
  const Case cases[] = {
      {"defaults",
       {},
       {"Equilibrium8", "FW_Constraint", "Rig_mole_dens_liq1", "Rig_mole_dens_liq2", "Rig_Equilibrium2a"}},
      {"smoothed Murphree",
       {basis("SmoothEquation"), kMurphree},
       {"Equilibrium5", "Equilibrium6", "Equilibrium7", "FW_Constraint", "Rig_mole_dens_liq1",
        "Rig_mole_dens_liq2", "Rig_Equilibrium2b"}},
      {"polymer",
       {kPolymer},
       {"Equilibrium8", "FW_Constraint", "Rig_mole_dens_liq1", "Rig_mole_dens_liq2", "QZ_Eqn36", "QZ_Eqn37"}},
      {"polymer Murphree",
       {kPolymer, kMurphree},
       {"Equilibrium8", "FW_Constraint", "Rig_mole_dens_liq1", "Rig_mole_dens_liq2", "QZ_Eqn38", "QZ_Eqn39"}},
      {"local",
       {kLocal},
       {"Equilibrium8", "FW_Constraint", "Loc_Equilibrium2a", "Loc_mole_dens_liq1", "Loc_mole_dens_liq2",
        "Loc_K1W"}},
      {"local Murphree",
       {kLocal, kMurphree},
       {"Equilibrium8", "FW_Constraint", "Loc_Equilibrium2b", "Loc_mole_dens_liq1", "Loc_mole_dens_liq2",
        "Loc_K1W"}},
  };
  // WATERID is a set with the single member "Water", so a row that runs over it expands to one
  // equation, whereas a row over ComponentList expands to three.
  const Sets sets = {{"ComponentList", texts({"A", "Water", "C"})}, {"WATERID", texts({"Water"})}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state("PROPS_FLASH2W", kWithWater, c.settings);
    Expected e(sets);
    for (const char* name : head) e.add(rows()[name]);
    for (const char* name : c.rows) e.add(rows()[name]);
    expectStated(m().Equations(), &m(), {&rows()}, e);
  }
  // The two procedure cases differ only in Enth_constraint, which belongs between Equilibrium8 and
  // the density rows for PV and is absent for PH. The pairs are spelled out because the element
  // type of a nested brace list could not be deduced.
  for (const auto& [settings, rowNames] :
       {std::pair{std::vector<Setting>{basis("ProcedurePV")}, std::vector<const char*>{"Enth_constraint"}},
        std::pair{std::vector<Setting>{basis("ProcedurePH")}, std::vector<const char*>{}}}) {
    state("PROPS_FLASH2W", kWithWater, settings);
    Expected e(sets);
    for (const char* name : {"Phase_fractions", "Required_VF", "QZ_Eqn3", "Equilibrium8"})
      e.add(rows()[name]);
    for (const char* name : rowNames) e.add(rows()[name]);
    for (const char* name : {"Proc_mole_dens_liq1", "Proc_mole_dens_liq2"}) e.add(rows()[name]);
    expectStated(m().Equations(), &m(), {&rows()}, e);
  }
}

// Rows as the tables print them: the integer 1000, the two sides of the water relations in their own
// orders, the division by MWW, which registers like a variable, and YIN registered twice.
TEST_F(Flash2W, TheRowsPrintAsWritten) {
  // The polymer form QZ_Eqn37, checked further down, has the same terms with the sides exchanged.
  // The two residuals differ in sign, so neither can stand in for the other.
  state("PROPS_FLASH2W", kWithWater, {});
  EXPECT_EQ(printed("Required_VF"), "VFR - ((VF - VFACTOR) + (1000 * (L1FACTOR * L2FACTOR)))");
  EXPECT_EQ(printed("Rig_Equilibrium2a"), R"(((EFF2 * K2W) * X2("Water")) - Y("Water"))");
  // Both terms carry the factor 0.05, so the residual is zero exactly when RHOL2 equals RHOML2 /
  // MWW; the factor only scales it.
  EXPECT_EQ(printed("Rig_mole_dens_liq2"), "((0.05 * RHOML2) / MWW) - (0.05 * RHOL2)");
  EXPECT_EQ(registered("Rig_mole_dens_liq2"), "RHOML2, MWW, RHOL2");
  // The row is stated for A and for C, and the text checked is that of A, the first of them.
  EXPECT_EQ(printed("FW_Constraint"), R"(single(X2("A")))");
  state("PROPS_FLASH2W", kWithWater, {kPolymer});
  EXPECT_EQ(printed("QZ_Eqn37"), R"(Y("Water") - ((EFF2 * K2W) * X2("Water")))");
  state("PROPS_FLASH2W", kWithWater, {kPolymer, kMurphree});
  EXPECT_EQ(registered("QZ_Eqn39"), R"(Y("Water"), YIN("Water"), EFF2, K2W, X2("Water"), YIN("Water"))");
  state("PROPS_FLASH2W", kWithWater, {kLocal});
  EXPECT_EQ(printed("Loc_K1W"), R"(K1W - K1("Water"))");
}

// A WATERID that names no component: the water rows are left out of counting and emitting alike, one
// error names WATERID, and the free-water constraint holds for every component.
TEST_F(Flash2W, AWaterIdThatNamesNoComponentLeavesTheWaterRowsOutAndSaysSo) {
  // The six settings reach each form of the water relation once: plain and Murphree, for the
  // rigorous, polymer and local blocks.
  for (const std::vector<Setting>& settings : {std::vector<Setting>{},
                                               {kMurphree},
                                               {kPolymer},
                                               {kPolymer, kMurphree},
                                               {kLocal},
                                               {kLocal, kMurphree}}) {
    SCOPED_TRACE(settings.empty() ? "defaults" : std::string(settings[0].name) + " " + settings.back().text);
    const std::vector<std::string> problems = run("PROPS_FLASH2W", R"(A"B"C")", settings);
    ASSERT_EQ(problems.size(), 1u) << problems.front();
    EXPECT_NE(problems[0].find("WATERID"), std::string::npos) << problems[0];
    const Names stated = names();
    // All seven names are looked for under every setting, so a water row that slipped in from
    // another block's form would be caught as well.
    for (const char* water : {"Rig_Equilibrium2a", "Rig_Equilibrium2b", "QZ_Eqn37", "QZ_Eqn39",
                              "Loc_Equilibrium2a", "Loc_Equilibrium2b", "Loc_K1W"})
      EXPECT_EQ(std::count(stated.begin(), stated.end(), water), 0) << water;
    EXPECT_EQ(std::count(stated.begin(), stated.end(), "FW_Constraint"), 3);
  }
  // The flowsheet names the water component otherwise: then it is found.
  EXPECT_EQ(run("PROPS_FLASH2W", R"(A"B"C")", {{"WATERID", "b", true}}), std::vector<std::string>{});
  // WATERID was given as a lower-case "b" and the row shows "B": the match ignores case, and the
  // equation uses the spelling of the component list.
  EXPECT_EQ(printed("Rig_Equilibrium2a"), R"(((EFF2 * K2W) * X2("B")) - Y("B"))");
}

// Every call site once: class, mode and argument order (as the call describes itself), identifier and
// flag. Two components, one of them water, and one polymer segment; a per-component site as its last
// component's call.
TEST_F(Flash2W, EveryCallSiteHasItsClassModeIdentifierFlagAndArguments) {
  const std::string Y = R"([2: Y("A"), Y("Water")])", X1 = R"([2: X1("A"), X1("Water")])",
                    X2 = R"([2: X2("A"), X2("Water")])", Z = R"([2: Z("A"), Z("Water")])",
                    K1 = R"([2: K1("A"), K1("Water")])", EFF1 = R"([2: EFF1("A"), EFF1("Water")])",
                    YIN = R"([2: YIN("A"), YIN("Water")])", RESID = R"([2: RESID("A"), RESID("Water")])",
                    POLYMER = R"(ZMOMC, [1: SFLOWC("S1")], SMOMC)";
  // Builds the text by which a call describes itself, so a changed argument, a swapped order or
  // another mode each show up as a plain difference between two strings.
  auto call = [](const char* library, const char* cls, const char* routine, int mode, const std::string& in,
                 const std::string& out) {
    return std::string("QZProc_") + cls + " " + routine + "@" + library + " mode " + std::to_string(mode) +
           " in (" + in + ") out (" + out + ")";
  };
  auto pbx = [&](const char* cls, const char* routine, int mode, const std::string& in,
                 const std::string& out) { return call("pbx", cls, routine, mode, in, out); };
  auto local = [&](const char* cls, const char* routine, int mode, const std::string& in,
                   const std::string& out) { return call("QZPropMod", cls, routine, mode, in, out); };
  // Library, routine, mode 20 and the output ZFACTOR are the same for all three phases; only the
  // fraction and its factor change.
  auto phase = [](const char* fraction, const char* factor) {
    return std::string("QZProc_PPHASEFAC VX55IF_spphasef@Runvex mode 20 in (") + fraction + ", " + factor +
           ") out (ZFACTOR)";
  };
  // The outputs that close the PH, PV and TV flashes. The plain Procedure flash cannot use this
  // tail, because it returns VF between X2 and LF2.
  const std::string phases = Y + ", " + X1 + ", " + X2 + ", LF2, HV, HL1, HL2";
  // Each entry holds the identifier, the flag and the description; Loc_flash2w_par is the one site
  // whose flag is true. The identifier belongs to the place of the call, not to the routine: the
  // vapour density call has 357765648 here and 357776736 in the procedure table.
  const std::map<std::string, Site> equationBasis = {
      {"Equilibrium5", {357764192, false, phase("LF1", "L1FACTOR")}},
      {"Equilibrium6", {357769120, false, phase("LF2", "L2FACTOR")}},
      {"Equilibrium7", {357763968, false, phase("VF", "VFACTOR")}},
      {"Rig_dens_mol_vap",
       {357765648, false, pbx("PDENS_MOL_VAP", "VX55IF_gpidvmx", 0, "T, P, " + Y, "RHOV")}},
      {"Rig_MW_liq1", {357763408, false, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", 0, X1, "MWL1")}},
      {"Rig_MW_vap", {357768560, false, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", 0, Y, "MWV")}},
      {"Rig_enth_mol_vap", {357767776, false, pbx("PENTH_MOL_VAP", "VX55IF_gpidvhx", 0, "T, P, " + Y, "HV")}},
      {"Rig_dens_mol_liq2", {357768784, false, pbx("PDENS_MOL_WAT", "VX55IF_gpidlmw", 0, "T, P", "RHOL2")}},
      {"Rig_enth_mol_liq2", {357764864, false, pbx("PENTH_MOL_WAT", "VX55IF_gpidlhw", 0, "T, P", "HL2")}},
      {"Rig_dens_mol_liq1",
       {357766992, false, pbx("PDENS_MOL_LIQ", "VX55IF_gpidlmx", 0, "T, P, " + X1, "RHOL1")}},
      {"Rig_enth_mol_liq1",
       {357763744, false, pbx("PENTH_MOL_LIQ", "VX55IF_gpidlhx", 0, "T, P, " + X1, "HL1")}},
      {"Rig_kvalues1",
       {357767888, false, pbx("PKVALUES", "VX55IF_gpid0kx", 0, "T, P, " + X1 + ", " + Y, K1)}},
      {"Rig_kvalues2",
       {357764304, false, pbx("PKVALUES_WAT", "VX55IF_gpikvw", 0, "T, P, " + X1 + ", " + Y, "K1W, K2W")}},
      {"Rig_Equilibrium1a",
       {357767328, false,
        local("PYKX_WAT", "VX55IF_spykxw", 0, Y + ", " + X1 + ", " + EFF1 + ", T, P", RESID)}},
      {"Rig_Equilibrium1b",
       {357767104, false,
        local("PYKX_MURPHREE_WAT", "VX55IF_spykx_murphreew", 0,
              Y + ", " + X1 + ", " + EFF1 + ", " + YIN + ", T, P", RESID)}},
      {"QZ_Eqn32",
       {357768000, false,
        pbx("PDENS_MOL_LIQP", "VX55IF_gpipden", 0, "T, P, " + X1 + ", " + POLYMER, "RHOL1")}},
      {"QZ_Eqn33",
       {357764416, false,
        pbx("PENTH_MOL_LIQP", "VX55IF_gpipenth", 0, "T, P, " + X1 + ", " + POLYMER, "HL1")}},
      {"QZ_Eqn34",
       {357767216, false,
        pbx("PKVALUESP_MOL", "VX55IF_gpipkvl", 0, "T, P, " + X1 + ", " + POLYMER + ", " + Y, K1)}},
      {"QZ_Eqn35",
       {357768672, false,
        pbx("PKVALUESP_WAT", "VX55IF_gpipkvw", 0, "T, P, " + X1 + ", " + POLYMER + ", " + Y, "K1W, K2W")}},
      {"Loc_Equilibrium1a",
       {357764528, false,
        local("PYKXL", "VX55IF_spykxl", 0,
              R"(Y("Water"), X1("Water"), EFF1("Water"), 0.0, T, P, "Water", DSID, 1)",
              R"(RESID("Water"))")}},
      {"Loc_Equilibrium1b",
       {357763184, false,
        local("PYKX_MURPHREEL", "VX55IF_spykx_murphreel", 0,
              R"(Y("Water"), X1("Water"), EFF1("Water"), 0.0, YIN("Water"), T, P, "Water", DSID, 1)",
              R"(RESID("Water"))")}},
      {"Loc_flash2w_par",
       {357768224, true,
        local("PFLASH2W_PAR", "VX55IF_gpl2pw", 10,
              "T, P, " + X1 + ", " + Y + ", LF1, LF2, " + K1 +
                  ", K2W, HL1, HL2, HV, RHOML1, RHOML2, RHOL1, RHOL2, RHOV, MWL1, MWV",
              "DSID")}},
      {"Loc_enth_mol_vap",
       {357768896, false, local("PENTH_MOL_VAPL", "VX55IF_pbxvex", 0, "T, P, " + Y + ", DSID", "HV")}},
      {"Loc_dens_mol_vap",
       {357769232, false, local("PDENS_MOL_VAPL", "VX55IF_pbxvmx", 0, "T, P, DSID", "RHOV")}},
      {"Loc_enth_mol_liq1",
       {357764640, false, local("PENTH_MOL_LIQL", "VX55IF_pbxlex", 0, "T, " + X1 + ", DSID, 1", "HL1")}},
      {"Loc_dens_mass_liq1",
       {357769456, false, local("PDENS_MASS_LIQL", "VX55IF_pbxldx", 0, "T, DSID, 1", "RHOML1")}},
      {"Loc_molewt_liq1",
       {357769568, false, local("PMOLWEIGHTL", "VX55IF_pbx0wx", 0, X1 + ", DSID", "MWL1")}},
      {"Loc_enth_mol_liq2",
       {357769680, false, local("PENTH_MOL_WATL", "VX55IF_pbxwex", 0, "T, DSID", "HL2")}},
      {"Loc_dens_mass_liq2",
       {357765536, false, local("PDENS_MASS_WATL", "VX55IF_pbxwdx", 0, "T, DSID", "RHOML2")}},
      {"Loc_molewt_vap", {357769792, false, local("PMOLWEIGHTL", "VX55IF_pbx0wx", 0, Y + ", DSID", "MWV")}},
      {"Loc_kvalues1", {357769904, false, local("PKVALUESL", "VX55IF_pbx0kx", 0, "T, P, DSID, 1", K1)}},
      {"Loc_kvalues2", {357764752, false, local("PKVALUES_WATL", "VX55IF_pbx0kw", 0, "T, P, DSID", "K2W")}},
  };
  // A table of its own is needed because Equilibrium5 to Equilibrium7 occur under both kinds of
  // basis with different identifiers, and the maps are keyed by name. In each flash pair the
  // polymer form takes the polymer arguments in the place of RIGOR.
  const std::map<std::string, Site> procedureBasis = {
      {"Equilibrium5", {357765760, false, phase("LF1", "L1FACTOR")}},
      {"Equilibrium6", {357763856, false, phase("LF2", "L2FACTOR")}},
      {"Equilibrium7", {357770016, false, phase("VF", "VFACTOR")}},
      {"Proc_flashPH",
       {357763296, false,
        pbx("PFLASH3PH", "VX55IF_gpi3ph", 100, "P, H, " + Z + ", RIGOR", "T, VF, " + phases)}},
      {"Proc_flashPHPol",
       {357764976, false,
        pbx("PFLASH3PHP", "VX55IF_gpip3ph", 100, "P, H, " + Z + ", " + POLYMER, "T, VF, " + phases)}},
      {"Proc_flashPV",
       {357765088, false, pbx("PFLASH3PV", "VX55IF_gpi3pv", 100, "P, VF, " + Z + ", RIGOR", "T, " + phases)}},
      {"Proc_flashPVPol",
       {357766432, false,
        pbx("PFLASH3PVP", "VX55IF_gpip3pv", 100, "P, VF, " + Z + ", " + POLYMER, "T, " + phases)}},
      {"Proc_flashTV",
       {357766096, false, pbx("PFLASH3TV", "VX55IF_gpi3tv", 100, "T, VF, " + Z + ", RIGOR", "P, " + phases)}},
      {"Proc_flashTVPol",
       {357766208, false,
        pbx("PFLASH3TVP", "VX55IF_gpip3tv", 100, "T, VF, " + Z + ", " + POLYMER, "P, " + phases)}},
      {"Proc_flash",
       {357766656, false,
        pbx("PFLASH3", "VX55IF_gpi3fh", 100, "T, P, " + Z + ", RIGOR",
            Y + ", " + X1 + ", " + X2 + ", VF, LF2, HV, HL1, HL2")}},
      {"Proc_flashPol",
       {357772144, false,
        pbx("PFLASH3P_MOL", "VX55IF_gpipfl3", 100, "T, P, " + Z + ", " + POLYMER,
            Y + ", " + X1 + ", " + X2 + ", VF, LF2, HV, HL1, HL2")}},
      {"Proc_dens_mol_vap",
       {357776736, false, pbx("PDENS_MOL_VAP", "VX55IF_gpidvmx", 0, "T, P, " + Y, "RHOV")}},
      {"Proc_dens_mol_liq2", {357774944, false, pbx("PDENS_MOL_WAT", "VX55IF_gpidlmw", 0, "T, P", "RHOL2")}},
      {"Proc_MW_liq1", {357776848, false, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", 0, X1, "MWL1")}},
      {"Proc_MW_vap", {357771024, false, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", 0, Y, "MWV")}},
      {"Proc_dens_mol_liq1",
       {357770912, false, pbx("PDENS_MOL_LIQ", "VX55IF_gpidlmx", 0, "T, P, " + X1, "RHOL1")}},
      {"Proc_kvalues1",
       {357771920, false, pbx("PKVALUES", "VX55IF_gpid0kx", 0, "T, P, " + X1 + ", " + Y, K1)}},
      {"Proc_kvalues2",
       {357773376, false, pbx("PKVALUES_WAT", "VX55IF_gpikvw", 0, "T, P, " + X1 + ", " + Y, "K1W, K2W")}},
      {"QZ_Eqn82",
       {357770352, false,
        pbx("PDENS_MOL_LIQP", "VX55IF_gpipden", 0, "T, P, " + X1 + ", " + POLYMER, "RHOL1")}},
      {"QZ_Eqn83",
       {357771808, false,
        pbx("PKVALUESP_MOL", "VX55IF_gpipkvl", 0, "T, P, " + X1 + ", " + POLYMER + ", " + Y, K1)}},
      {"QZ_Eqn84",
       {357775952, false,
        pbx("PKVALUESP_WAT", "VX55IF_gpipkvw", 0, "T, P, " + X1 + ", " + POLYMER + ", " + Y, "K1W, K2W")}},
  };
  // Gathers the sites of several runs in one map. A name that occurs in more than one run keeps
  // the site of the last.
  auto collect = [&](const std::vector<std::vector<Setting>>& cases) {
    std::map<std::string, Site> seen;
    for (const auto& settings : cases) {
      std::vector<Setting> all = settings;
      all.push_back({"SEGMENTS", R"(S1")"});  // not taken from the component list by this type
      state("PROPS_FLASH2W", R"(A"Water")", all);
      for (auto& [name, site] : sites()) seen[name] = site;
    }
    return seen;
  };
  // Five runs are enough to reach every site of the equation bases. The smoothed basis is not
  // among them, since its three equilibrium equations are rows and add no call.
  EXPECT_EQ(collect({{}, {kMurphree}, {kPolymer}, {kLocal}, {kLocal, kMurphree}}), equationBasis);
  std::vector<std::vector<Setting>> bases;
  // Four bases with and without polymer make eight runs, one for each flash call in the table.
  for (const char* b : {"ProcedurePH", "ProcedurePV", "ProcedureTV", "Procedure"})
    for (bool polymer : {false, true})
      bases.push_back(polymer ? std::vector<Setting>{basis(b), kPolymer} : std::vector<Setting>{basis(b)});
  EXPECT_EQ(collect(bases), procedureBasis);
  // The fit has no damped form.
  EXPECT_EQ(collect({{kLocal, {"PROPDAMPING", "On"}}}).at("Loc_flash2w_par"),
            equationBasis.at("Loc_flash2w_par"));
}

// Counting equals emitting (names, groups, nonzeros) in every combination of the options, with no
// component and with three, one of them water. Without components the water component is missing.
TEST_F(Flash2W, CountingEqualsEmittingInEveryCombination) {
  // The cast gives both elements the type const char*; a bare nullptr beside it would leave the
  // loop's list without a common type. The loops make 2 * 6 * 2 * 2 * 2 * 2 = 192 combinations.
  for (const char* components : {static_cast<const char*>(nullptr), kWithWater})
    for (const char* b :
         {"Equation", "SmoothEquation", "ProcedurePH", "ProcedurePV", "ProcedureTV", "Procedure"})
      for (const char* mode : {"Rigorous", "Local"})
        for (const char* polymer : {"No", "Yes"})
          for (const char* eff : {"Vaporization", "Murphree"})
            for (const char* damping : {"Off", "On"}) {
              SCOPED_TRACE(std::string(components ? "3 " : "0 ") + b + " " + mode + " " + polymer + " " +
                           eff + " " + damping);
              // PROPMODE is set on the block here, not through the flowsheet as kLocal does, so
              // Local together with polymer is covered as a direct setting too.
              const std::vector<std::string> problems = run("PROPS_FLASH2W", components,
                                                            {basis(b),
                                                             {"PROPMODE", mode},
                                                             {"POLYMERPROP", polymer},
                                                             {"EFFTYPE", eff},
                                                             {"PROPDAMPING", damping}});
              // The four procedure bases begin with P and the two equation bases do not.
              const bool equationBasis = b[0] != 'P';
              // Only the equation bases state water rows, so only they report the missing water
              // component when the list is empty. A procedure basis must stay silent even then.
              EXPECT_EQ(problems.size(), !components && equationBasis ? 1u : 0u);
              // The count is kept by the block itself and names() is what was emitted; a
              // difference means that the two passes took different branches for some option.
              EXPECT_EQ(flash().m_ownEqnCount, static_cast<int64_t>(names().size()));
              // With three components the totals depend on the options, and the lists by name
              // above cover them. With none, a single pair of numbers fits every combination of a
              // basis.
              if (components) continue;
              // The frame's and the blocks' equations with n = 0, less the water rows of an equation basis.
              const size_t frame = equationBasis ? (b[0] == 'E' ? 10 : 9) : 7;
              // An equation block has 8 + 4 = 12 when rigorous, with or without polymer, and 11 +
              // 1 = 12 when local. A procedure block has 6 for the flash, counting Enth_constraint
              // where it applies, and 9 for the properties, together 15.
              const size_t block = equationBasis ? 12 : 15;
              EXPECT_EQ(names().size(), frame + block);
            }
}

}  // namespace
