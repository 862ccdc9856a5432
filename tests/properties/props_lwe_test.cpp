// The liquid-free-water submodel: its assignments, the equations every option case states (names,
// groups, rows as the tables write them, counted as emitted), its call sites, and a water component
// that the component list does not hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/properties/props_lwe_lle_fixture.h"
#include "tests/support/equation_rows.h"
#include "tests/support/tekmo_process.h"

namespace {

using namespace properties;
using namespace testsupport::rows;
using tekmo::EventKind;

// Checks PROPS_LWE in two stages: first the assignments, read back from the recorder as numbered
// statements, then the equations those assignments lead to. The assignment tests make the object
// by hand and call SetDims and ExecuteAssignments themselves, while the equation tests go through
// the fixture's state(). There an LweCase supplies the user settings as well as the expected names
// and rows, with WATERID deciding which component is treated as the water. Globals and recorded
// events outlive an object, so resetHost() separates the cases. The last test starts both
// two-liquid types from the command line.
const RowFile& lweRows() {
  static const RowFile f("props_lwe.rows");
  return f;
}

// One statement as the recorder shows it: number, target (with its facet), value, outcome.
struct Statement {
  // The statement's number within the assignments, which lets the tests check the order as well as
  // the values and spot statements that were skipped.
  int number;
  std::string target, value, outcome;
  bool operator==(const Statement&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Statement& s) {
  return out << s.number << " " << s.target << " = " << s.value << " (" << s.outcome << ")";
}

std::vector<Statement> statements() {
  std::vector<Statement> out;
  // Only assignments recorded with a context are kept; others are passed over, so the result can
  // be shorter than the recorder's list. A facet is joined to its variable with a dot, as in
  // T.LOWER.
  for (const tekmo::Event* e : tekmo::recorder().of(EventKind::Assign))
    if (e->hasContext)
      out.push_back({e->stmt, e->name + (e->facet.empty() ? "" : "." + e->facet), e->detail, e->outcome});
  return out;
}

using LweAssignments = TwoLiquidTest;

// The components must be set before SetDims so that the arrays have their three entries when the
// fraction statements run.
TEST_F(LweAssignments, DefaultsCopiesBoundsEqualFractionsAndTheWaterEfficiency) {
  model = std::make_unique<Ref<>>(type("PROPS_LWE").factory());
  QZ_ModelType& m = **model;
  setText(m.ComponentList, R"(A"Water"C")");
  m.SetDims();
  // A recognisable result planted for the base class: getting -5 back below shows that
  // ExecuteAssignments hands on what the base returned instead of a value of its own.
  tekmo::baseResults().assignments = -5;
  // Drops whatever the preparation recorded, so that only the assignments of the next call are
  // compared.
  tekmo::recorder().clear();
  // The two arguments differ so that an exchange of them would show in the checks that follow.
  EXPECT_EQ(m.ExecuteAssignments(7, 3), -5);
  EXPECT_EQ(m.BaseA(), 6);
  for (const tekmo::Event* e : events(EventKind::Assign)) EXPECT_TRUE(e->b == 3 && e->a == 7) << e->name;

  // One divided by the three components, in the digits the recorder prints for a double.
  const std::string third = "0.3333333333333333";
  // The list is compared in order. Statements 1 to 9 give the globals their values, and the later
  // ones copy them: 3 goes to PROPMODE in 10, 8 to the lower bound of T in 13, 4 to MWL2 in 20. A
  // copy placed before its source could not pick up the value.
  std::vector<Statement> expected = {{1, "GLOBALFLASHBASIS", "\"Equation\"", "accepted"},
                                     {2, "GLOBALFLASHSMOOTHTOL", "1e-06", "accepted"},
                                     {3, "GLOBALPROPMODE", "\"Rigorous\"", "accepted"},
                                     {4, "MWW", "18.01528", "accepted"},
                                     {5, "P_MAX", "500", "accepted"},
                                     {6, "P_MIN", "1e-05", "accepted"},
                                     {7, "T_MAX", "9726.85", "accepted"},
                                     {8, "T_MIN", "-253.15", "accepted"},
                                     {9, "WATERID", "\"Water\"", "accepted"},
                                     {10, "PROPMODE", "\"Rigorous\"", "accepted"},
                                     {11, "FLASHBASIS", "\"Equation\"", "accepted"},
                                     {12, "FLASHSMOOTHTOL", "1e-06", "accepted"},
                                     {13, "T.LOWER", "-253.15", "accepted"},
                                     {14, "T.UPPER", "9726.85", "accepted"},
                                     {15, "P.LOWER", "1e-05", "accepted"},
                                     {16, "P.UPPER", "500", "accepted"}};
  // One statement covers a whole array, so a number appears three times, once per component: first
  // all of X1, then X2, then Z.
  for (int n = 17; n <= 19; ++n)
    for (const char* c : {"A", "Water", "C"})
      expected.push_back({n,
                          std::string(n == 17   ? "X1"
                                      : n == 18 ? "X2"
                                                : "Z") +
                              "(\"" + c + "\")",
                          third, "accepted"});
  expected.push_back({20, "MWL2", "18.01528", "accepted"});
  // The specification is set before the value, each as a statement of its own.
  expected.push_back({21, "EFF.SPEC", "spec 4", "accepted"});
  expected.push_back({22, "EFF", "1", "accepted"});
  expected.push_back({23, "POLYMERPROP", "\"No\"", "accepted"});
  EXPECT_EQ(statements(), expected);
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

// The copies read the globals as the user set them; no component makes no fraction statement; a
// container's "yes" on POLYMERPROP makes the mode rigorous whatever the global says.
TEST_F(LweAssignments, CopiesFollowTheGlobalsAndAPolymerLiquidIsRigorous) {
  struct Case {
    const char* polymer;  // the container's value, or none
    const char* mode;
  };
  // The first case leaves POLYMERPROP alone and follows the global; the other two show that the
  // letter case of the container's text does not matter.
  for (const Case& c : {Case{nullptr, "Local"}, Case{"yes", "Rigorous"}, Case{"YES", "Rigorous"}}) {
    SCOPED_TRACE(c.polymer ? c.polymer : "none");
    testsupport::resetHost();
    model = std::make_unique<Ref<>>(type("PROPS_LWE").factory());
    auto& m = dynamic_cast<QZ_PROPS_LWE&>(**model);
    // No component list is given, so the arrays stay empty and statements 17 to 19 have nothing to
    // assign.
    m.SetDims();
    // Each value differs from the default, so a copy that used the default instead of the global
    // would fail: 18.0 against 18.01528 for MWW, 400 against 9726.85 for T_MAX.
    apply({{"GLOBALPROPMODE", "Local", true},
           {"GLOBALFLASHBASIS", "SmoothEquation", true},
           {"MWW", "18.0", true},
           {"T_MAX", "400", true}});
    if (c.polymer) {
      QZ_Value container(c.polymer, 0, 5, 9);
      m.POLYMERPROP.Assign(&container);
    }
    // Clears after the globals and the container's value are in place, so neither counts among the
    // statements examined below.
    tekmo::recorder().clear();
    m.ExecuteAssignments(1, 0);
    EXPECT_STREQ(m.PROPMODE.String(), c.mode);
    EXPECT_STREQ(m.FLASHBASIS.String(), "SmoothEquation");
    EXPECT_EQ(m.MWL2.Real(), 18.0);
    EXPECT_EQ(m.T.UPPER.Real(), 400.0);
    const std::vector<Statement> made = statements();
    for (const Statement& s : made) EXPECT_TRUE(s.number < 17 || s.number > 19) << s;
    // Without a polymer the last statement is 23. With one there is a further statement, 24, long
    // after the mode was copied in 10, and PROPMODE ends as "Rigorous" although the global says
    // "Local".
    EXPECT_EQ(made.back().number, c.polymer ? 24 : 23) << made.back();
  }
}

// ---- equations ------------------------------------------------------------------------------------

struct LweCase {
  // Filled by position like a plain list, so the order of the three bools matters. A case that
  // stops after the components keeps "Water" as its water.
  bool smooth = false;
  bool rigorous = true;
  bool polymer = false;
  std::vector<std::string> components = {"A", "Water", "C"};
  std::string water = "Water";  // the flowsheet's WATERID
};

// Uses the same folded comparison as the FW_constraint loop in expectedStated, so a component
// counts as the water in both places or in neither.
bool holdsWater(const LweCase& c) {
  for (const std::string& name : c.components)
    if (tekmo::equalFolded(name, c.water)) return true;
  return false;
}

// The segment is given in every case, not just for polymer liquids, so polymer is the only
// difference between such a pair of cases. WATERID is a global and is set only when it differs
// from "Water", its default.
std::vector<Setting> settingsOf(const LweCase& c) {
  std::vector<Setting> s = {{"FLASHBASIS", c.smooth ? "smoothequation" : "Equation"},
                            {"PROPMODE", c.rigorous ? "Rigorous" : "Local"},
                            {"POLYMERPROP", c.polymer ? "Yes" : "No"},
                            {"SEGMENTS", R"(S1")"}};
  if (c.water != "Water") s.push_back({"WATERID", c.water, true});
  return s;
}

// Each name is closed by a quote, the last one too: A and Water become A"Water".
std::string listOf(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += n + "\"";
  return s;
}

// Every equation the case states, procedure equations by their outputs' names, in order.
std::vector<Stated> expectedStated(const LweCase& c) {
  std::vector<Stated> out = {{"QZ_Eqn1", 9}};
  for (size_t k = 0; k < c.components.size(); ++k) out.push_back({"Comp_constraint", 10});
  out.insert(out.end(), {{"Enth_constraint", 11}, {"Phase_fractions", 12}});
  // At most one equation, since it is stated for the water and not for every component.
  if (holdsWater(c)) out.push_back({"Equilibrium1", 13});
  out.push_back({"Equilibrium2", 14});
  // The smoothed form has two explicit rows; the other has two procedure outputs and one explicit
  // row, so it is longer by one.
  if (c.smooth)
    out.insert(out.end(), {{"Equilibrium3", 15}, {"Equilibrium4", 15}});
  else
    out.insert(out.end(), {{"Equilibrium3[1]", 15}, {"Equilibrium4[1]", 15}, {"Equilibrium5", 15}});
  // One equation per component that is not the water: two for A, Water, C, none for the water
  // alone, and one for every component when WATERID matches nothing.
  for (const std::string& name : c.components)
    if (!tekmo::equalFolded(name, c.water)) out.push_back({"FW_constraint", 16});
  std::vector<const char*> block;
  if (c.rigorous) {
    // The second liquid is water, so its enthalpy and density equations are the same with and
    // without a polymer. Only the three for the first liquid and KLW change below, and both
    // variants give eight equations.
    block = {"Rig_enth_mol_liq2[1]", "Rig_dens_mol_liq2[1]", "Rig_molweight1[1]", "Rig_mole_dens_liq1",
             "Rig_mole_dens_liq2"};
    if (c.polymer)
      block.insert(block.end(), {"QZ_Eqn21[1]", "QZ_Eqn22[1]", "QZ_Eqn23[1]"});
    else
      block.insert(block.end(), {"Rig_enth_mol_liq1[1]", "Rig_dens_mol_liq1[1]", "Rig_klwvalues[1]"});
  } else {
    // Nine equations against the rigorous block's eight, the extra one being the fit's single
    // output. polymer is not read in this branch.
    block = {"Loc_lwe_par[1]",        "Loc_enth_mol_liq1[1]", "Loc_dens_mass_liq1[1]",
             "Loc_molewt_liq1[1]",    "Loc_mole_dens_liq1",   "Loc_enth_mol_liq2[1]",
             "Loc_dens_mass_liq2[1]", "Loc_mole_dens_liq2",   "Loc_klwvalues[1]"};
  }
  for (const char* name : block) out.push_back({name, 17});
  return out;
}

// The explicit rows the case states, in order.
Expected expectedRows(const LweCase& c) {
  // WATERID is passed as a set with one member, so rows written over the water expand like rows
  // written over components.
  Sets sets{{"ComponentList", texts(c.components)}, {"WATERID", texts({c.water})}};
  Expected e(sets);
  const RowFile& f = lweRows();
  e.add(f, {"QZ_Eqn1", "Comp_constraint", "Enth_constraint", "Phase_fractions"});
  e.add(f["Equilibrium1"]);  // over the water among the components: none without it
  e.add(f["Equilibrium2"]);
  // Without smoothing, the first two belong to procedures and have no explicit row to compare.
  if (c.smooth)
    e.add(f, {"Equilibrium3", "Equilibrium4"});
  else
    e.add(f["Equilibrium5"]);
  e.add(f["FW_constraint"]);
  if (c.rigorous)
    e.add(f, {"Rig_mole_dens_liq1", "Rig_mole_dens_liq2"});
  else
    e.add(f, {"Loc_mole_dens_liq1", "Loc_mole_dens_liq2"});
  return e;
}

using LweEquations = TwoLiquidTest;

// The eight option cases with A, Water, C and with the water alone: names, groups, rows as the tables
// write them, and the registration agreeing with the emission (the fixture's cross-check). The local
// block does not look at POLYMERPROP; "SmoothEquation" is written in small letters.
TEST_F(LweEquations, EveryOptionCaseStatesItsRowsInOrder) {
  // The list holding only the water is the edge case where FW_constraint has no component left and
  // states nothing.
  for (const std::vector<std::string>& components :
       {std::vector<std::string>{"A", "Water", "C"}, std::vector<std::string>{"Water"}})
    for (bool smooth : {false, true})
      for (bool rigorous : {true, false})
        for (bool polymer : {false, true}) {
          const LweCase c{smooth, rigorous, polymer, components};
          SCOPED_TRACE(std::to_string(components.size()) + " components, smooth " + std::to_string(smooth) +
                       ", rigorous " + std::to_string(rigorous) + ", polymer " + std::to_string(polymer));
          testsupport::resetHost();
          QZ_ModelType& m = state("PROPS_LWE", listOf(components).c_str(), settingsOf(c));
          EXPECT_EQ(stated(m), expectedStated(c));
          expectStated(m.Equations(), &m, {&lweRows()}, expectedRows(c));
        }
}

TEST_F(LweEquations, CountsOfTheFourPropertyAndFlashCases) {
  struct Case {
    std::vector<Setting> settings;
    int equations;
    int procedureEquations;
  };
  const Setting smooth{"GLOBALFLASHBASIS", "SmoothEquation", true}, local{"GLOBALPROPMODE", "Local", true};
  // The default case has 8 equations up to Equilibrium2, 3 for the phase conditions, 2 for
  // FW_constraint and 8 for the properties: 21. Smoothing removes one equation but two procedures,
  // since Equilibrium5 goes as well and two explicit rows take the calls' place. Local mode adds
  // one to both counts.
  const Case cases[] = {{{smooth}, 20, 6}, {{}, 21, 8}, {{smooth, local}, 21, 7}, {{local}, 22, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.equations);
    testsupport::resetHost();
    auto& m = dynamic_cast<QZ_PROPS_LWE&>(state("PROPS_LWE", R"(A"Water"C")", c.settings));
    EXPECT_EQ(m.m_ownEqnCount, c.equations);
    int procedures = 0;
    // Counts the equations that belong to a procedure; the comparison adds 1 for each and 0 for an
    // explicit row.
    for (const auto& eq : m.Equations().equations()) procedures += eq.procedure != nullptr;
    EXPECT_EQ(procedures, c.procedureEquations);
  }
}

// Every call site once: class, mode and argument order, identifier and flag.
TEST_F(LweEquations, EveryCallSiteHasItsClassModeIdentifierFlagAndArguments) {
  const std::string X1 = R"([2: X1("A"), X1("Water")])", poly = "ZMOMC, [1: SFLOWC(\"S1\")], SMOMC";
  // 18 sites: eight from the default run, three more from the polymer run and seven from the local
  // one. The calls for the water liquid take no composition, unlike those for the first liquid.
  const std::map<std::string, Site> expected = {
      {"Equilibrium3",
       {357798128, 0, "QZProc_PPHASEFAC VX55IF_spphasef@Runvex mode 20 in (LF1, L1FACTOR) out (ZFACTOR)"}},
      {"Equilibrium4",
       {357798240, 0, "QZProc_PPHASEFAC VX55IF_spphasef@Runvex mode 20 in (LF2, L2FACTOR) out (ZFACTOR)"}},
      {"Rig_enth_mol_liq2",
       {357792976, 0, "QZProc_PENTH_MOL_WAT VX55IF_gpidlhw@pbx mode 0 in (T, P) out (HL2)"}},
      {"Rig_dens_mol_liq2",
       {357793648, 0, "QZProc_PDENS_MOL_WAT VX55IF_gpidlmw@pbx mode 0 in (T, P) out (RHOL2)"}},
      {"Rig_molweight1",
       {357795888, 0, "QZProc_PMOLWEIGHT VX55IF_gpi0wx@pbx mode 0 in (" + X1 + ") out (MWL1)"}},
      {"Rig_enth_mol_liq1",
       {357796672, 0, "QZProc_PENTH_MOL_LIQ VX55IF_gpidlhx@pbx mode 0 in (T, P, " + X1 + ") out (HL1)"}},
      {"Rig_dens_mol_liq1",
       {357796784, 0, "QZProc_PDENS_MOL_LIQ VX55IF_gpidlmx@pbx mode 0 in (T, P, " + X1 + ") out (RHOL1)"}},
      {"Rig_klwvalues",
       {357798464, 0, "QZProc_PKLWVALUES VX55IF_gpiklw@pbx mode 0 in (T, P, " + X1 + ") out (KLW)"}},
      {"QZ_Eqn21",
       {357796000, 0,
        "QZProc_PENTH_MOL_LIQP VX55IF_gpipenth@pbx mode 0 in (T, P, " + X1 + ", " + poly + ") out (HL1)"}},
      {"QZ_Eqn22",
       {357792192, 0,
        "QZProc_PDENS_MOL_LIQP VX55IF_gpipden@pbx mode 0 in (T, P, " + X1 + ", " + poly + ") out (RHOL1)"}},
      {"QZ_Eqn23",
       {357796224, 0,
        "QZProc_PKLWVALUESP VX55IF_gpipklw@pbx mode 0 in (T, P, " + X1 + ", " + poly + ") out (KLW)"}},
      {"Loc_lwe_par",
       {357793536, 1,
        "QZProc_PLWE_PAR VX55IF_gpllwe@QZPropMod mode 10 in (T, P, " + X1 +
            ", LF1, LF2, KLW, HL1, HL2, RHOML1, RHOML2, RHOL1, RHOL2, MWL1) out (DSID)"}},
      {"Loc_enth_mol_liq1",
       {357792304, 0,
        "QZProc_PENTH_MOL_LIQL VX55IF_pbxlex@QZPropMod mode 0 in (T, " + X1 + ", DSID, 1) out (HL1)"}},
      {"Loc_dens_mass_liq1",
       {357798912, 0, "QZProc_PDENS_MASS_LIQL VX55IF_pbxldx@QZPropMod mode 0 in (T, DSID, 1) out (RHOML1)"}},
      {"Loc_molewt_liq1",
       {357792528, 0, "QZProc_PMOLWEIGHTL VX55IF_pbx0wx@QZPropMod mode 0 in (" + X1 + ", DSID) out (MWL1)"}},
      {"Loc_enth_mol_liq2",
       {357792752, 0, "QZProc_PENTH_MOL_WATL VX55IF_pbxwex@QZPropMod mode 0 in (T, DSID) out (HL2)"}},
      {"Loc_dens_mass_liq2",
       {357793088, 0, "QZProc_PDENS_MASS_WATL VX55IF_pbxwdx@QZPropMod mode 0 in (T, DSID) out (RHOML2)"}},
      {"Loc_klwvalues",
       {357793312, 0, "QZProc_PKLWVALUEL VX55IF_pbxklw@QZPropMod mode 0 in (T, DSID) out (KLW)"}},
  };
  std::map<std::string, Site> seen;
  for (const std::vector<Setting>& settings : {std::vector<Setting>{},
                                               {{"POLYMERPROP", "Yes"}, {"SEGMENTS", R"(S1")"}},
                                               {{"GLOBALPROPMODE", "Local", true}}}) {
    testsupport::resetHost();
    QZ_ModelType& m = state("PROPS_LWE", R"(A"Water")", settings);
    // The name alone is enough as a key here, because no two sites of this submodel share one.
    for (const auto& [name, site] : sites(m)) seen[name] = site;
  }
  EXPECT_EQ(seen, expected);
}

// A WATERID that names no component of the list leaves the water equilibrium out of both the
// counting and the emission (one error names WATERID) and keeps every component out of the free
// water; any other WATERID is read where the tables write W.
TEST_F(LweEquations, TheWaterIsTheComponentWateridNames) {
  // state() compares the recorded problems with this one-element list, so a second error would
  // fail the test as surely as none at all.
  const std::string missing =
      "WATERID: \"Water\" names no component; the water equations are not stated: set WATERID to the water "
      "component, or add \"Water\" to the components ";
  const LweCase absent{false, true, false, {"A", "B", "C"}};
  QZ_ModelType& m = state("PROPS_LWE", R"(A"B"C")", {}, nullptr, {missing});
  // The total stays at 21 with or without the water: Equilibrium1 is lost while FW_constraint
  // gains a third component. Only the names and rows reveal the difference, not the count.
  EXPECT_EQ(stated(m), expectedStated(absent));
  expectStated(m.Equations(), &m, {&lweRows()}, expectedRows(absent));

  // Clears the recorded error, which would otherwise count against the next object. state() then
  // replaces the fixture's model, so m is not used beyond this point.
  testsupport::resetHost();
  // Differs from the first case in its smoothing too. Equilibrium1 is stated for H2O and
  // FW_constraint only for A, which gives 18 equations.
  const LweCase named{true, false, false, {"A", "H2O"}, "H2O"};
  QZ_ModelType& h2o = state("PROPS_LWE", R"(A"H2O")", settingsOf(named));
  EXPECT_EQ(stated(h2o), expectedStated(named));
  expectStated(h2o.Equations(), &h2o, {&lweRows()}, expectedRows(named));
}

// Both two-liquid submodels run from the command line as a user starts them, with their counts. Run
// alone, each is given what its parent's links state: the temperature, pressure and composition.
TEST_F(LweEquations, BothTwoLiquidTypesRunFromTheCommandLine) {
  struct Case {
    const char* type;
    std::vector<std::string> components;
    std::vector<std::string> options;
    std::string summary;
  };
  // The correlation gives PROPS_LLE three explicit K rows where a routine would give three
  // outputs, so its count stays at the 26 of the defaults.
  const Case cases[] = {
      {"PROPS_LWE", {"A", "Water", "C"}, {}, "PROPS_LWE: 1 object, 21 equations, 0 problems"},
      {"PROPS_LLE",
       {"A", "B", "C"},
       {"--set", "KLLSPEC=KLL correlation"},
       "PROPS_LLE: 1 object, 26 equations, 0 problems"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    // Joins exactly three names with commas; a case with fewer would read past the end of its
    // list.
    std::vector<std::string> words = {"run", c.type, "--components",
                                      c.components[0] + "," + c.components[1] + "," + c.components[2]};
    words.insert(words.end(), c.options.begin(), c.options.end());
    // Three components give five of these specifications: T, P and one Z per component.
    std::vector<std::string> given = {"T", "P"};
    for (const std::string& component : c.components) given.push_back("Z(\"" + component + "\")");
    for (const std::string& value : given) words.insert(words.end(), {"--set", value + ".SPEC=Fixed"});
    words.push_back("--summary");
    const testsupport::Result r = testsupport::tekmo(words);
    ASSERT_EQ(r.status, 0) << r.err;
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // output begins with the summary and lets more text follow.
    EXPECT_EQ(r.out.rfind(c.summary, 0), 0u) << r.out;
  }
}

}  // namespace
