// The liquid-liquid submodel's equations: every option case's names, groups and rows as the tables
// write them, counted as emitted; the own counts; every call site; the correlation's residual; and
// the registration of the mass basis.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "host/evaluate.h"
#include "host/print.h"
#include "tests/properties/props_lwe_lle_fixture.h"
#include "tests/support/equation_rows.h"

namespace {

using namespace properties;
using namespace testsupport::rows;

// Drives PROPS_LLE objects through the fixture's lifecycle and compares what they state with an
// expectation built separately from the same options. An LleCase feeds three functions: settingsOf
// turns it into user settings, expectedStated into the full list of names and groups, and
// expectedRows into the explicit rows taken from the row files. The settings go in before the
// equations are stated, and the two expectations are compared afterwards. Further tests look at
// counts, call sites, one residual and the registration order. Globals and recorded events outlive
// an object, so each case in a loop begins with resetHost().
const RowFile& lleRows() {
  static const RowFile f("props_lle.rows");
  return f;
}
const RowFile& massRows() {
  static const RowFile f("props_lle_mass_basis.rows");
  return f;
}
const RowFile& stdVolRows() {
  static const RowFile f("props_lle_stdvol_basis.rows");
  return f;
}

// One combination of options. Cases are built by position in a brace list, so the field order
// matters: swapping two of the bools would still compile and silently test other options than the
// label names.
struct LleCase {
  bool smooth = false;
  bool rigorous = true;
  bool polymer = false;
  bool check = true;  // LLSTABILITYCHECK "On"
  std::string kllspec = "Property method";
  std::string basis = "Mole";
  std::vector<std::string> components = {"A", "B", "C"};

  // Both property-method texts count as a routine here; only the correlation yields explicit K
  // rows.
  bool kFromRoutine() const { return kllspec != "KLL correlation"; }
  std::string label() const {
    return std::to_string(components.size()) + " components, smooth " + std::to_string(smooth) +
           ", rigorous " + std::to_string(rigorous) + ", polymer " + std::to_string(polymer) + ", check " +
           std::to_string(check) + ", " + kllspec + ", " + basis;
  }
};

// Writes out every option, even where it equals the default, so that a case does not depend on the
// globals or on the submodel's own defaults. The named cases further down cover those.
std::vector<Setting> settingsOf(const LleCase& c) {
  return {{"FLASHBASIS", c.smooth ? "SmoothEquation" : "Equation"},
          {"PROPMODE", c.rigorous ? "Rigorous" : "Local"},
          {"POLYMERPROP", c.polymer ? "Yes" : "No"},
          {"LLSTABILITYCHECK", c.check ? "On" : "Off"},
          {"KLLSPEC", c.kllspec},
          {"KLLBASIS", c.basis}};
}

// The quote closes each name rather than separating names: A, B, C becomes A"B"C". No names give
// an empty text, for which the caller passes a null pointer instead, so that state() leaves
// ComponentList untouched.
std::string listOf(const std::vector<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += n + "\"";
  return s;
}

// Every equation the case states, procedure equations by their outputs' names, in order.
std::vector<Stated> expectedStated(const LleCase& c) {
  const size_t n = c.components.size();
  std::vector<Stated> out;
  // A row over the components yields one equation per component, all under the same bare name,
  // hence the repeat count. With no components the count is 0 and nothing is added.
  auto add = [&](const std::string& name, int offset, size_t times = 1) {
    for (size_t k = 0; k < times; ++k) out.push_back({name, offset});
  };
  // Procedure equations are named by output position, so the K-value of the second of three
  // components ends in [1_2]. Without components the call contributes no equation.
  auto perComponentOutput = [&](const std::string& site) {
    for (size_t k = 1; k <= n; ++k) add(site + "[1_" + std::to_string(k) + "]", 34);
  };
  // One call, but three equations: the fit's outputs are DSID, LOCK1 and LOCK2.
  auto fit = [&] {
    for (const char* output : {"[1]", "[2]", "[3]"}) add(std::string("Loc_lle_par") + output, 34);
  };
  add("Comp_constraint", 28, n);
  add("Enth_constraint", 29);
  add("Phase_fractions", 30);
  add("Equilibrium1", 31, n);
  add("Equilibrium2", 32);
  // Smoothing states two explicit rows. The other form takes one output from each of two calls and
  // adds Equilibrium5, so it has three equations, one more than the smoothed form.
  if (c.smooth) {
    add("Equilibrium3", 33);
    add("Equilibrium4", 33);
  } else {
    add("Equilibrium3[1]", 33);
    add("Equilibrium4[1]", 33);
    add("Equilibrium5", 33);
  }
  if (c.rigorous) {
    // Rigorous mode calls the fit only for a liquid without polymer and with the check on. In the
    // other cases two explicit rows replace its three outputs, which lowers the count by one.
    if (!c.polymer && c.check) {
      fit();
    } else {
      add("QZ_Eqn14", 34);
      add("QZ_Eqn15", 34);
    }
    for (const char* name :
         {"Rig_mole_dens_liq1", "Rig_mole_dens_liq2", "Rig_molweight1[1]", "Rig_molweight2[1]"})
      add(name, 34);
    if (!c.polymer) {
      for (const char* name :
           {"Rig_enth_mol_liq1[1]", "Rig_dens_mol_liq1[1]", "Rig_enth_mol_liq2[1]", "Rig_dens_mol_liq2[1]"})
        add(name, 34);
      // Either way there are n equations, so a count cannot tell the two apart. The names can:
      // routine outputs carry an index, while the correlation's rows repeat one bare name.
      if (c.kFromRoutine())
        perComponentOutput("Rig_kllvalues");
      else
        add("Poly_kllvalues", 34, n);
    } else {
      // A polymer liquid has its own K-value routine and ignores kllspec. The option loop varies
      // kllspec here all the same, which shows that it changes nothing.
      perComponentOutput("QZ_Eqn26");
      for (const char* name : {"QZ_Eqn27[1]", "QZ_Eqn28[1]", "QZ_Eqn29[1]", "QZ_Eqn30[1]"}) add(name, 34);
    }
  } else {
    // Local mode calls the fit in every case; this branch reads neither check nor polymer.
    fit();
    for (const char* name :
         {"Loc_enth_mol_liq1[1]", "Loc_dens_mass_liq1[1]", "Loc_molewt_liq1[1]", "Loc_mole_dens_liq1",
          "Loc_enth_mol_liq2[1]", "Loc_dens_mass_liq2[1]", "Loc_molewt_liq2[1]", "Loc_mole_dens_liq2"})
      add(name, 34);
    // Here the two property-method texts part: the plain one takes K from the local routine, the
    // other from the rigorous routine. kFromRoutine() is true for both and could not make this
    // choice.
    if (c.kllspec == "Property method")
      perComponentOutput("Loc_kllvalues");
    else if (c.kllspec == "Property method, rigorous")
      perComponentOutput("Rig_kllvalues");
    else
      add("Poly_kllvalues", 34, n);
  }
  return out;
}

// Used for Equilibrium1 alone, the one row whose wording depends on the basis. Texts other than
// Mass and StdVol fall through to the mole table.
const RowFile& basisRows(const LleCase& c) {
  if (c.basis == "Mass") return massRows();
  if (c.basis == "StdVol") return stdVolRows();
  return lleRows();
}

// The explicit rows the case states, in order.
Expected expectedRows(const LleCase& c) {
  Expected e(Sets{{"ComponentList", texts(c.components)}});
  const RowFile& f = lleRows();
  e.add(f, {"Comp_constraint", "Enth_constraint", "Phase_fractions"});
  e.add(basisRows(c)["Equilibrium1"]);
  e.add(f["Equilibrium2"]);
  // Without smoothing, Equilibrium3 and Equilibrium4 are procedure outputs and have no explicit
  // row, so only Equilibrium5 is expected.
  if (c.smooth)
    e.add(f, {"Equilibrium3", "Equilibrium4"});
  else
    e.add(f["Equilibrium5"]);
  if (c.rigorous) {
    // The exact negation of the condition under which expectedStated adds the fit. The two must
    // change together, or the names and the rows would describe different cases.
    if (c.polymer || !c.check) e.add(f, {"QZ_Eqn14", "QZ_Eqn15"});
    e.add(f, {"Rig_mole_dens_liq1", "Rig_mole_dens_liq2"});
    if (!c.polymer && !c.kFromRoutine()) e.add(f["Poly_kllvalues"]);
  } else {
    e.add(f, {"Loc_mole_dens_liq1", "Loc_mole_dens_liq2"});
    if (!c.kFromRoutine()) e.add(f["Poly_kllvalues"]);
  }
  return e;
}

using LleEquations = TwoLiquidTest;

// All 144 option cases, with three components and with none: names, groups, the rows as the tables
// write them (the integer 1 of the equilibrium, three separate T + C_TO_K, two empty sums of
// "Equilibrium2" without components) and the registration agreeing with the emission.
TEST_F(LleEquations, EveryOptionCaseStatesItsRowsInOrder) {
  // Four two-way options and two three-way ones give 16 x 9 = 144 cases, and the two component
  // lists make that 288 objects.
  for (const std::vector<std::string>& components : {std::vector<std::string>{"A", "B", "C"}, {}})
    for (bool smooth : {false, true})
      for (bool rigorous : {true, false})
        for (bool polymer : {false, true})
          for (bool check : {true, false})
            for (const char* kllspec : {"KLL correlation", "Property method", "Property method, rigorous"})
              for (const char* basis : {"Mole", "Mass", "StdVol"}) {
                const LleCase c{smooth, rigorous, polymer, check, kllspec, basis, components};
                SCOPED_TRACE(c.label());
                testsupport::resetHost();
                QZ_ModelType& m = state(
                    "PROPS_LLE", components.empty() ? nullptr : listOf(components).c_str(), settingsOf(c));
                EXPECT_EQ(stated(m), expectedStated(c));
                expectStated(m.Equations(), &m, {&lleRows(), &basisRows(c)}, expectedRows(c));
                // Ends the test at the first failing case, so that one wrong row does not repeat
                // its report through the remaining cases.
                if (HasFailure()) return;
              }
}

// Own counts between 3n + 15 and 3n + 17, as the option tests are written: any letter case, the
// globals' defaults, a user's "Local" over a polymer liquid's "Rigorous".
TEST_F(LleEquations, OwnCountsOfNamedCases) {
  struct Case {
    const char* label;
    std::vector<Setting> settings;
    int equations;
  };
  // For n = 3 the defaults give 12 equations up to Equilibrium5, 3 from the fit, 8 single property
  // equations and 3 K-values: 26. Smoothing removes one and replacing the fit by two rows removes
  // another, hence 24 in the second case.
  const Case cases[] = {
      {"defaults: the fit checks stability", {}, 26},
      {"smoothed, rigorous, no check", {{"FLASHBASIS", "SmoothEquation"}, {"LLSTABILITYCHECK", "Off"}}, 24},
      {"procedure form, local", {{"GLOBALPROPMODE", "Local", true}}, 26},
      {"local without the check still fits",
       {{"GLOBALPROPMODE", "Local", true}, {"LLSTABILITYCHECK", "off"}},
       26},
      {"mole basis in small letters", {{"KLLBASIS", "mole"}, {"FLASHBASIS", "smoothequation"}}, 25},
      {"polymer: locks fixed even with the check",
       {{"POLYMERPROP", "Yes"}, {"KLLSPEC", "KLL correlation"}},
       25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    testsupport::resetHost();
    auto& m = dynamic_cast<QZ_PROPS_LLE&>(state("PROPS_LLE", R"(A"B"C")", c.settings));
    EXPECT_EQ(m.m_ownEqnCount, c.equations);
  }
}

// Every call site: class, mode and argument order, identifier and flag; the two fits and the two
// rigorous K-value sites apart by their identifiers.
TEST_F(LleEquations, EveryCallSiteHasItsClassModeIdentifierFlagAndArguments) {
  // Array arguments are shown with their length first, so two components print as [2: ...]. The
  // polymer arguments hold one entry for the segment S1 set in the polymer run.
  const std::string X1 = R"([2: X1("A"), X1("B")])", X2 = R"([2: X2("A"), X2("B")])",
                    K = R"([2: K("A"), K("B")])", poly = "ZMOMC, [1: SFLOWC(\"S1\")], SMOMC";
  const std::string fit =
      "QZProc_PLLEKC_PAR VX55IF_gplllekc@QZPropMod mode 20 in (T, P, " + X1 + ", " + X2 + ", LF1, LF2, " + K +
      ", HL1, HL2, RHOML1, RHOML2, RHOL1, RHOL2, MWL1, MWL2, LIQIDMETHOD, [1: KEYCOMPSA(\"0\")]) "
      "out (DSID, LOCK1, LOCK2)";
  const std::string rigorousK =
      "QZProc_PKLLVALUES VX55IF_gpidkll@pbx mode 0 in (T, P, " + X1 + ", " + X2 + ") out (" + K + ")";
  auto liquid = [](const char* cls, const char* routine, const std::string& x, const char* out) {
    return std::string(cls) + " " + routine + "@pbx mode 0 in (T, P, " + x + ") out (" + out + ")";
  };
  auto polymer = [&](const char* cls, const char* routine, const std::string& x, const char* out) {
    return std::string(cls) + " " + routine + "@pbx mode 0 in (T, P, " + x + ", " + poly + ") out (" + out +
           ")";
  };
  // 24 sites in all: the default run reaches 10, the polymer run adds 5, the local run 8, and
  // local mode with rigorous K-values the last one.
  const std::map<std::string, Site> expected = {
      {"Equilibrium3",
       {357808768, 0, "QZProc_PPHASEFAC VX55IF_spphasef@Runvex mode 20 in (LF1, L1FACTOR) out (ZFACTOR)"}},
      {"Equilibrium4",
       {357811568, 0, "QZProc_PPHASEFAC VX55IF_spphasef@Runvex mode 20 in (LF2, L2FACTOR) out (ZFACTOR)"}},
      {"Loc_lle_par 357810336", {357810336, 1, fit}},
      {"Rig_molweight1",
       {357810112, 0, "QZProc_PMOLWEIGHT VX55IF_gpi0wx@pbx mode 0 in (" + X1 + ") out (MWL1)"}},
      {"Rig_molweight2",
       {357807648, 0, "QZProc_PMOLWEIGHT VX55IF_gpi0wx@pbx mode 0 in (" + X2 + ") out (MWL2)"}},
      {"Rig_enth_mol_liq1", {357808208, 0, liquid("QZProc_PENTH_MOL_LIQ", "VX55IF_gpidlhx", X1, "HL1")}},
      {"Rig_dens_mol_liq1", {357810000, 0, liquid("QZProc_PDENS_MOL_LIQ", "VX55IF_gpidlmx", X1, "RHOL1")}},
      {"Rig_enth_mol_liq2", {357808096, 0, liquid("QZProc_PENTH_MOL_LIQ", "VX55IF_gpidlhx", X2, "HL2")}},
      {"Rig_dens_mol_liq2", {357809440, 0, liquid("QZProc_PDENS_MOL_LIQ", "VX55IF_gpidlmx", X2, "RHOL2")}},
      {"Rig_kllvalues 357811008", {357811008, 0, rigorousK}},
      {"QZ_Eqn26",
       {357806752, 0,
        "QZProc_PKLLVALUESP_MOL VX55IF_gpipkll@pbx mode 0 in (T, P, " + X1 + ", " + poly + ", " + X2 +
            ") out (" + K + ")"}},
      {"QZ_Eqn27", {357809664, 0, polymer("QZProc_PENTH_MOL_LIQP", "VX55IF_gpipenth", X1, "HL1")}},
      {"QZ_Eqn28", {357811792, 0, polymer("QZProc_PDENS_MOL_LIQP", "VX55IF_gpipden", X1, "RHOL1")}},
      {"QZ_Eqn29", {357808656, 0, polymer("QZProc_PENTH_MOL_LIQP", "VX55IF_gpipenth", X2, "HL2")}},
      {"QZ_Eqn30", {357808992, 0, polymer("QZProc_PDENS_MOL_LIQP", "VX55IF_gpipden", X2, "RHOL2")}},
      {"Loc_lle_par 357809104", {357809104, 1, fit}},
      {"Loc_enth_mol_liq1",
       {357812016, 0,
        "QZProc_PENTH_MOL_LIQL VX55IF_pbxlex@QZPropMod mode 0 in (T, " + X1 + ", DSID, 1) out (HL1)"}},
      {"Loc_dens_mass_liq1",
       {357810784, 0, "QZProc_PDENS_MASS_LIQL VX55IF_pbxldx@QZPropMod mode 0 in (T, DSID, 1) out (RHOML1)"}},
      {"Loc_molewt_liq1",
       {357807088, 0, "QZProc_PMOLWEIGHTL VX55IF_pbx0wx@QZPropMod mode 0 in (" + X1 + ", DSID) out (MWL1)"}},
      {"Loc_enth_mol_liq2",
       {357811344, 0,
        "QZProc_PENTH_MOL_LIQL VX55IF_pbxlex@QZPropMod mode 0 in (T, " + X2 + ", DSID, 2) out (HL2)"}},
      {"Loc_dens_mass_liq2",
       {357806528, 0, "QZProc_PDENS_MASS_LIQL VX55IF_pbxldx@QZPropMod mode 0 in (T, DSID, 2) out (RHOML2)"}},
      {"Loc_molewt_liq2",
       {357812576, 0, "QZProc_PMOLWEIGHTL VX55IF_pbx0wx@QZPropMod mode 0 in (" + X2 + ", DSID) out (MWL2)"}},
      {"Loc_kllvalues",
       {357812688, 0, "QZProc_PKLLVALUESL VX55IF_pbxkll@QZPropMod mode 0 in (T, DSID) out (" + K + ")"}},
      {"Rig_kllvalues 357812800", {357812800, 0, rigorousK}},
  };
  // The sites whose names two cases share are told apart by their identifiers.
  auto key = [](const std::string& name, int32_t id) {
    return name == "Loc_lle_par" || name == "Rig_kllvalues" ? name + " " + std::to_string(id) : name;
  };
  const Setting local{"GLOBALPROPMODE", "Local", true};
  std::map<std::string, Site> seen;
  // No single run reaches every branch, so the sites are gathered over four. A site met in several
  // runs, such as Equilibrium3, keeps the entry of the last one.
  for (const std::vector<Setting>& settings : {std::vector<Setting>{},
                                               {{"POLYMERPROP", "Yes"}, {"SEGMENTS", R"(S1")"}},
                                               {local},
                                               {local, {"KLLSPEC", "Property method, rigorous"}}}) {
    testsupport::resetHost();
    QZ_ModelType& m = state("PROPS_LLE", R"(A"B")", settings);
    for (const auto& [name, site] : sites(m)) seen[key(name, site.id)] = site;
  }
  EXPECT_EQ(seen, expected);
}

// The correlation at T = 25 with the flowsheet's C_TO_K: K = exp(A + B/TK + C ln TK + D TK), TK 298.15.
TEST_F(LleEquations, TheCorrelationIsTheExponentialInKelvin) {
  auto& m = dynamic_cast<QZ_PROPS_LLE&>(state("PROPS_LLE", R"(A")", {{"KLLSPEC", "KLL correlation"}}));
  // The exponent is 0.5 - 0.4025 + 1.1395 + 0.2982 = 1.5352, so K is about 4.642. All four terms
  // are nonzero, so dropping any one of them would move the result.
  const double a = 0.5, b = -120.0, c = 0.2, d = 0.001, tk = 298.15;
  setText(*dynamic_cast<QZ_VarParamProp*>(m.KLL_A.Find("A")), "0.5");
  setText(*dynamic_cast<QZ_VarParamProp*>(m.KLL_B.Find("A")), "-120");
  setText(*dynamic_cast<QZ_VarParamProp*>(m.KLL_C.Find("A")), "0.2");
  setText(*dynamic_cast<QZ_VarParamProp*>(m.KLL_D.Find("A")), "0.001");
  // tk above is a constant that holds only while T still has this default.
  EXPECT_EQ(m.T.Real(), 25.0);
  const double k = std::exp(a + b / tk + c * std::log(tk) + d * tk);
  // to_string keeps six decimals, so the stored K is off by up to 5e-7. The tolerance below, about
  // 4.6e-6, leaves room for that.
  setText(*dynamic_cast<QZ_VarParamProp*>(m.K.Find("A")), std::to_string(k).c_str());
  const auto& equations = m.Equations().equations();
  // The size serves as the not-found mark that the assertion after the loop catches. With one
  // component there is a single row of this name.
  size_t row = equations.size();
  for (size_t n = 0; n < equations.size(); ++n)
    if (equations[n].name == "Poly_kllvalues") row = n;
  ASSERT_LT(row, equations.size());
  const auto r = tekmo::residualOf(m.Equations(), row);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_NEAR(r.value, 0.0, 1e-6 * k);
}

// The mass basis registers 4n + 8 items per equation: X2(i), MWC(i), then X1(j), MWC(j) for every j,
// LOCK2, LOCK1, EFF(i), K(i), X1(i), MWC(i), then X2(j), MWC(j) for every j.
TEST_F(LleEquations, TheMassBasisRegistersItsTermsInOrder) {
  QZ_ModelType& m = state("PROPS_LLE", R"(A"B"C")", {{"KLLBASIS", "Mass"}});
  const auto& entries = m.Equations().registration();
  const auto& equations = m.Equations().equations();
  // No procedure equation comes before the equilibrium, so its equations and entries share positions.
  size_t first = 0;
  while (first < equations.size() && equations[first].name != "Equilibrium1") ++first;
  // Three component rows and two single ones come first, so first is 5 and entry 6 belongs to B.
  // Taking the second component separates the equation's own index from the sums, which start at
  // A; 4 x 3 + 8 gives the 20 items expected.
  ASSERT_LT(first + 1, entries.size());
  std::vector<std::string> items;
  for (const auto& item : entries[first + 1].items) items.push_back(tekmo::printRegisteredItem(item, &m));
  const std::vector<std::string> expected = {
      R"(X2("B"))",  R"(MWC("B"))", R"(X1("A"))", R"(MWC("A"))", R"(X1("B"))", R"(MWC("B"))", R"(X1("C"))",
      R"(MWC("C"))", "LOCK2",       "LOCK1",      R"(EFF("B"))", R"(K("B"))",  R"(X1("B"))",  R"(MWC("B"))",
      R"(X2("A"))",  R"(MWC("A"))", R"(X2("B"))", R"(MWC("B"))", R"(X2("C"))", R"(MWC("C"))"};
  EXPECT_EQ(items, expected);
}

}  // namespace
