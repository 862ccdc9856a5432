// The three-phase flash's equations: which equations each flash basis and option case states in what
// order and group, the explicit rows held against their tables, every call site's class, mode,
// identifier, flag and arguments, the local relations interleaved per component, and counting against
// emitting over every option combination.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tests/properties/props_flash3_fixture.h"
#include "tests/support/equation_rows.h"
#include "tests/support/tekmo_process.h"

namespace {

using namespace properties;
using namespace properties::flash3;
using namespace testsupport::rows;
using Names = std::vector<std::string>;

// The table is read once, on the first call, as a function-local static, and shared by the tests
// after that. Callers look rows up by equation name, so a name in a test's list must match one in
// the table.
const RowFile& rows() {
  static const RowFile f("props_flash3.rows");
  return f;
}

// Takes the left list by value and appends to that copy, so shared constants such as kFrame are
// unchanged by a sum. A braced list cannot be an operand of an operator in C++, which is why the
// sums below spell out Names{...}.
Names operator+(Names a, const Names& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The equations of an array output: name[k_1] .. name[k_n].
Names elements(const std::string& name, int n, int output = 1) {
  // With n = 3 and output 2, the name "Proc_flashKC" gives Proc_flashKC[2_1], Proc_flashKC[2_2]
  // and Proc_flashKC[2_3]. The first number is the output's place in the call, the second the
  // component's place. With n = 0 the list is empty.
  Names out;
  for (int l = 1; l <= n; ++l)
    out.push_back(name + "[" + std::to_string(output) + "_" + std::to_string(l) + "]");
  return out;
}
// An explicit equation stated per component carries no index, so the same bare name is expected n
// times in a row.
Names repeated(const std::string& name, int n) { return Names(static_cast<size_t>(n), name); }

// Set through the global, the mode reaches PROPMODE by way of the assignments, where a polymer
// flash is then forced to "Rigorous". Joining this with kPolymer therefore does not give the local
// equations; a test that needs both sets PROPMODE itself.
const Setting kLocal{"GLOBALPROPMODE", "Local", true};
const Setting kPolymer{"POLYMERPROP", "Yes"};
const Setting kMurphree{"EFFTYPE", "Murphree"};
const Setting kNoStabilityCheck{"LLSTABILITYCHECK", "Off"};
const Setting kDamping{"GLOBALPROPDAMPING", "On", true};

// What each case states, with three components.
const Names kFrame = {"Phase_fractions", "Required_VF"};
// Six equations with three components: one enthalpy constraint, one Comp_constraint per component
// and two equilibrium equations, or n + 3 in general. The procedure bases leave this block out.
const Names kBalances =
    Names{"Enth_constraint"} + repeated("Comp_constraint", 3) + Names{"Equilibrium3", "Equilibrium4"};
// The first three are procedure calls with one output each, hence the [1]; Equilibrium8 is an
// explicit equation and has no index.
const Names kPhaseFactors = {"Equilibrium5[1]", "Equilibrium6[1]", "Equilibrium7[1]", "Equilibrium8"};
// The smoothed basis keeps the names but states them as explicit rows, so the index goes, and
// Equilibrium8 with it. That makes three equations for four, and the total drops from 38 to 37.
const Names kSmoothed = {"Equilibrium5", "Equilibrium6", "Equilibrium7"};
// One call with three outputs, which are DSID, LOCK1 and LOCK2 in that order. The local mode
// states it whatever LLSTABILITYCHECK says, while the rigorous mode needs the check on and no
// polymer.
const Names kFit = {"Loc_flash3_par[1]", "Loc_flash3_par[2]", "Loc_flash3_par[3]"};
// Two explicit equations that stand in for the three outputs of the fit when a rigorous flash has
// the stability check off or is a polymer flash. This is the one equation by which those cases are
// shorter than the defaults.
const Names kLocks = {"QZ_Eqn16", "QZ_Eqn17"};
// Seven equations common to the plain and the polymer rigorous cases. The two Rig_mole_dens names
// have no index because they are explicit rows; the others are calls with a single output.
const Names kRigorous = {"Rig_enth_mol_vap[1]", "Rig_dens_mol_vap[1]", "Rig_mole_dens_liq1",
                         "Rig_mole_dens_liq2",  "Rig_MW_liq1[1]",      "Rig_MW_liq2[1]",
                         "Rig_MW_vap[1]"};
// Ten equations with three components: four scalar calls and two K-value arrays of three, or 2n +
// 4. The polymer list below has the same size, so the switch to polymer calls alone does not
// change the total.
const Names kLiquids =
    Names{"Rig_enth_mol_liq1[1]", "Rig_dens_mol_liq1[1]", "Rig_enth_mol_liq2[1]", "Rig_dens_mol_liq2[1]"} +
    elements("Rig_kvalues1", 3) + elements("Rig_kvalues2", 3);
const Names kPolymerLiquids = Names{"QZ_Eqn35[1]", "QZ_Eqn36[1]", "QZ_Eqn37[1]", "QZ_Eqn38[1]"} +
                              elements("QZ_Eqn39", 3) + elements("QZ_Eqn40", 3);
// The form is "a" for the default efficiency type and "b" for Murphree. Each name is one call with
// an array output over the components, so liquid 1 is listed for every component before liquid 2
// begins.
Names equilibrium(const char* form) {
  return elements(std::string("Rig_Equilibrium1") + form, 3) +
         elements(std::string("Rig_Equilibrium2") + form, 3);
}
// With three components this gives 3 for the fit, 6 relations, 11 scalar properties and 6
// K-values: 26 equations, or 4n + 14.
Names local(const char* form) {
  Names relations;
  // The local relations are called once per component with a scalar output, so each name ends in
  // [1] whatever the component, and the two liquids alternate. In the rigorous mode they are array
  // calls, numbered [1_1] to [1_3].
  for (int k = 0; k < 3; ++k)
    relations = relations + Names{std::string("Loc_Equilibrium1") + form + "[1]",
                                  std::string("Loc_Equilibrium2") + form + "[1]"};
  return kFit + relations +
         Names{"Loc_enth_mol_vap[1]", "Loc_dens_mol_vap[1]", "Loc_enth_mol_liq1[1]", "Loc_dens_mass_liq1[1]",
               "Loc_MW_liq1[1]",      "Loc_mole_dens_liq1",  "Loc_enth_mol_liq2[1]", "Loc_dens_mass_liq2[1]",
               "Loc_MW_liq2[1]",      "Loc_mole_dens_liq2",  "Loc_MW_vap[1]"} +
         elements("Loc_kvalues1", 3) + elements("Loc_kvalues2", 3);
}
// A flash call's equations: scalars by their output number, arrays over the components by "c".
Names flashCall(const std::string& name, const std::vector<std::string>& outputs) {
  // For the outputs {"s", "c"} the result is name[1], name[2_1], name[2_2], name[2_3]: an array
  // takes one output number, and its elements are counted behind the underscore. Anything other
  // than "c" is taken as a scalar.
  Names out;
  for (size_t k = 0; k < outputs.size(); ++k) {
    const std::string number = std::to_string(k + 1);
    if (outputs[k] == "c")
      out = out + elements(name, 3, static_cast<int>(k + 1));
    else
      out.push_back(name + "[" + number + "]");
  }
  return out;
}
// The liquids give 2n + 2 names in either variant and the rest is six, so 14 with three
// components. Only the liquid calls differ for a polymer; the vapor density, the mole densities
// and the molecular weights keep their names.
Names procedureProperties(bool polymer) {
  const Names liquids = polymer ? Names{"QZ_Eqn83[1]"} + elements("QZ_Eqn84", 3) + Names{"QZ_Eqn85[1]"} +
                                      elements("QZ_Eqn86", 3)
                                : Names{"Proc_dens_mol_liq1[1]"} + elements("Proc_kvalues1", 3) +
                                      Names{"Proc_dens_mol_liq2[1]"} + elements("Proc_kvalues2", 3);
  return liquids + Names{"Proc_dens_mol_vap[1]", "Proc_mole_dens_liq1", "Proc_mole_dens_liq2",
                         "Proc_MW_liq1[1]",      "Proc_MW_liq2[1]",     "Proc_MW_vap[1]"};
}

class Flash3Equations : public Flash3Test {};

TEST_F(Flash3Equations, EachCaseStatesItsEquationsInOrderAndGroup) {
  // The count is written out as a literal beside the expected list. The lists are sums of shared
  // pieces, so a slip in a helper such as elements() would alter many of them at once, and the
  // literal then shows it.
  struct Case {
    const char* label;
    std::vector<Setting> settings;
    Names expected;
    size_t count;
  };
  // The twelve equations that open each case on the exact "Equation" basis: 2 + 6 + 4.
  const Names exact = kFrame + kBalances + kPhaseFactors;
  // The flash procedure delivers the phase compositions itself, so the component balances and
  // Equilibrium3 and 4 fall away. The enthalpy constraint is added back in the cases below where H
  // is not an input of the flash.
  const Names procedureFrame = kFrame + kPhaseFactors;
  // The output shapes in call order, "c" for an array over the components and "s" for a scalar.
  // Given T and P, the outputs are Y, X1, X2, VF, LF2, HV, HL1 and HL2: 3 * 3 + 5 = 14 equations.
  const std::vector<std::string> byTP = {"c", "c", "c", "s", "s", "s", "s", "s"};
  // Here VF is an input and the missing one of T and P comes first among the outputs, so the size
  // is again 14. The same shape serves PV, which returns T, and TV, which returns P.
  const std::vector<std::string> byPV = {"s", "c", "c", "c", "s", "s", "s", "s"};
  // On the ProcedurePH basis the flash returns both T and VF, one output more than the others, and
  // Enth_constraint is absent. The two changes cancel, so all procedure cases come to 6 + 15 + 14
  // or 6 + 1 + 14 + 14 = 35.
  const Case cases[] = {
      {"defaults", {}, exact + kFit + kRigorous + kLiquids + equilibrium("a"), 38},
      {"smoothed in small letters",
       {basis("smoothequation")},
       kFrame + kBalances + kSmoothed + kFit + kRigorous + kLiquids + equilibrium("a"),
       37},
      {"equation in capitals",
       {basis("EQUATION")},
       exact + kFit + kRigorous + kLiquids + equilibrium("a"),
       38},
      {"no stability check",
       {kNoStabilityCheck},
       exact + kLocks + kRigorous + kLiquids + equilibrium("a"),
       37},
      {"Murphree, damped", {kMurphree, kDamping}, exact + kFit + kRigorous + kLiquids + equilibrium("b"), 38},
      {"polymer", {kPolymer}, exact + kLocks + kRigorous + kPolymerLiquids + equilibrium("a"), 37},
      {"polymer Murphree",
       {kPolymer, kMurphree},
       exact + kLocks + kRigorous + kPolymerLiquids + repeated("QZ_Eqn43", 3) + repeated("QZ_Eqn44", 3),
       37},
      {"local", {kLocal}, exact + local("a"), 38},
      {"local in small letters, Murphree, no stability check",
       {{"PROPMODE", "local"}, kMurphree, kNoStabilityCheck},
       exact + local("b"),
       38},
      {"Procedure",
       {basis("Procedure")},
       procedureFrame + Names{"Enth_constraint"} + flashCall("Proc_flashKC", byTP) +
           procedureProperties(false),
       35},
      {"ProcedurePH",
       {basis("ProcedurePH")},
       procedureFrame + flashCall("Proc_flashPHKC", {"s", "s", "c", "c", "c", "s", "s", "s", "s"}) +
           procedureProperties(false),
       35},
      {"ProcedurePV in small letters, polymer",
       {basis("procedurepv"), kPolymer},
       procedureFrame + Names{"Enth_constraint"} + flashCall("Proc_flashPVPol", byPV) +
           procedureProperties(true),
       35},
      {"ProcedureTV",
       {basis("ProcedureTV")},
       procedureFrame + Names{"Enth_constraint"} + flashCall("Proc_flashTVKC", byPV) +
           procedureProperties(false),
       35},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state(R"(A"B"C")", c.settings, R"(S1")");
    // The whole list is compared, so order and repetition count as well as the names.
    EXPECT_EQ(names(), c.expected);
    EXPECT_EQ(names().size(), c.count);
    // The group goes by name alone: 25 and 26 for the two opening equations and 27 for all others,
    // whichever options brought them in.
    for (const auto& eq : m().Equations().equations())
      EXPECT_EQ(eq.offset, eq.name == "Phase_fractions" ? 25 : eq.name == "Required_VF" ? 26 : 27) << eq.name;
  }
}

// The explicit equations read back as the rows of their tables, with their groups and registrations.
TEST_F(Flash3Equations, TheExplicitEquationsAreTheirRows) {
  // The rows list explicit equations only; procedure calls have no row here and are held by the
  // call-site test below. An equation stated per component is named once, since the component set
  // given to Expected supplies its repetitions.
  struct Case {
    const char* label;
    std::vector<Setting> settings;
    std::vector<const char*> rows;
  };
  const std::vector<const char*> balances = {"Phase_fractions", "Required_VF",  "Enth_constraint",
                                             "Comp_constraint", "Equilibrium3", "Equilibrium4"};
  // Copies the balances before appending, so each case starts from the same six. The procedure
  // cases write their lists in full because they lack Comp_constraint, Equilibrium3 and
  // Equilibrium4.
  auto with = [&](std::vector<const char*> more) {
    std::vector<const char*> all = balances;
    all.insert(all.end(), more.begin(), more.end());
    return all;
  };
  const Case cases[] = {
      {"defaults", {}, with({"Equilibrium8", "Rig_mole_dens_liq1", "Rig_mole_dens_liq2"})},
      {"smoothed, no stability check",
       {basis("SmoothEquation"), kNoStabilityCheck},
       with({"Equilibrium5", "Equilibrium6", "Equilibrium7", "QZ_Eqn16", "QZ_Eqn17", "Rig_mole_dens_liq1",
             "Rig_mole_dens_liq2"})},
      {"polymer Murphree",
       {kPolymer, kMurphree},
       with({"Equilibrium8", "QZ_Eqn16", "QZ_Eqn17", "Rig_mole_dens_liq1", "Rig_mole_dens_liq2", "QZ_Eqn43",
             "QZ_Eqn44"})},
      {"local", {kLocal}, with({"Equilibrium8", "Loc_mole_dens_liq1", "Loc_mole_dens_liq2"})},
      {"ProcedurePV",
       {basis("ProcedurePV")},
       {"Phase_fractions", "Required_VF", "Equilibrium8", "Enth_constraint", "Proc_mole_dens_liq1",
        "Proc_mole_dens_liq2"}},
      {"ProcedurePH",
       {basis("ProcedurePH")},
       {"Phase_fractions", "Required_VF", "Equilibrium8", "Proc_mole_dens_liq1", "Proc_mole_dens_liq2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    state(R"(A"B"C")", c.settings);
    // The set must name the same components as the state() call above it, or the expected
    // per-component equations would not match the stated ones.
    Expected e(Sets{{"ComponentList", texts({"A", "B", "C"})}});
    for (const char* name : c.rows) e.add(rows()[name]);
    expectStated(m().Equations(), &m(), {&rows()}, e);
  }
  // As the tables write them: the integer 1000, the sum as the top operator, 0.05 on both sides.
  state(R"(A")", {});
  // The printed text is compared, so grouping matters too: VF + (LF1 + LF2) would have the same
  // value but fail here.
  EXPECT_EQ(printed("Phase_fractions"), "1.0 - ((VF + LF1) + LF2)");
  EXPECT_EQ(printed("Required_VF"), "VFR - ((VF - VFACTOR) + (1000 * (L1FACTOR * L2FACTOR)))");
  EXPECT_EQ(printed("Equilibrium8"), "-1.0 + ZFACTOR");
  EXPECT_EQ(printed("Rig_mole_dens_liq1"), "((0.05 * RHOML1) / MWL1) - (0.05 * RHOL1)");
  // The explicit Murphree relation registers YIN twice.
  state(R"(A")", {kPolymer, kMurphree});
  // With one component the two Murphree relations are the last two entries, one per liquid. The
  // last but one is therefore the relation of liquid 1, as X1, EFF1 and LOCK1 show, and the check
  // on QZ_Eqn44 below confirms which equation ends the list.
  const auto& murphree = m().Equations().registration()[m().Equations().registration().size() - 2];
  Names items;
  for (const auto& item : murphree.items) items.push_back(tekmo::printRegisteredItem(item, &m()));
  EXPECT_EQ(items, (Names{R"(Y("A"))", R"(YIN("A"))", R"(EFF1("A"))", "LOCK1", R"(K1("A"))", R"(X1("A"))",
                          R"(YIN("A"))"}));
  EXPECT_EQ(names().back(), "QZ_Eqn44");
}

// Every call site once, against its class, routine, mode, argument order, identifier and flag. Two
// components and one polymer segment; a site called per component as its last component's call.
TEST_F(Flash3Equations, EveryCallSiteHasItsClassModeIdentifierFlagAndArguments) {
  // Arrays are printed with their size first, as in [2: Y("A"), Y("B")]. These texts hold only for
  // the components A and B and the segment S1 that collect() uses below, so the two must be
  // changed together.
  const std::string Y = R"([2: Y("A"), Y("B")])", X1 = R"([2: X1("A"), X1("B")])",
                    X2 = R"([2: X2("A"), X2("B")])", Z = R"([2: Z("A"), Z("B")])",
                    K1 = R"([2: K1("A"), K1("B")])", K2 = R"([2: K2("A"), K2("B")])",
                    EFF1 = R"([2: EFF1("A"), EFF1("B")])", EFF2 = R"([2: EFF2("A"), EFF2("B")])",
                    YIN = R"([2: YIN("A"), YIN("B")])", RESID = R"([2: RESID("A"), RESID("B")])",
                    POLYMER = R"(ZMOMC, [1: SFLOWC("S1")], SMOMC)",
                    KEYS = R"(RIGOR, LIQIDMETHOD, [1: KEYCOMPSA("0")])";
  // Puts a call into the one-line form that the sites are compared in, for example
  // "QZProc_PMOLWEIGHT VX55IF_gpi0wx@pbx mode 0 in (...) out (MWL1)". Any change of class,
  // routine, library, mode or argument order shows up as a difference in this text.
  auto call = [](const char* cls, const char* routine, const char* library, int mode, const std::string& in,
                 const std::string& out) {
    return std::string("QZProc_") + cls + " " + routine + "@" + library + " mode " + std::to_string(mode) +
           " in (" + in + ") out (" + out + ")";
  };
  auto pbx = [&](const char* cls, const char* routine, const std::string& in, const std::string& out) {
    return call(cls, routine, "pbx", 0, in, out);
  };
  auto localModel = [&](const char* cls, const char* routine, const std::string& in, const std::string& out) {
    return call(cls, routine, "QZPropMod", 0, in, out);
  };
  // The three phase factor calls all have the same output, ZFACTOR; only the fraction and its
  // factor differ from phase to phase.
  auto phaseFactor = [&](const char* fraction, const char* factor) {
    return call("PPHASEFAC", "VX55IF_spphasef", "Runvex", 20, std::string(fraction) + ", " + factor,
                "ZFACTOR");
  };
  // Damping is passed as a plain number, 0 or 1, just before LIQIDMETHOD. The outputs in this
  // order are what Loc_flash3_par[1] to [3] stand for in the equation names.
  auto fit = [&](int damping) {
    return call("PFLASH3KC_PAR", "VX55IF_gpl3pfkc", "QZPropMod", 25,
                "T, P, " + X1 + ", " + X2 + ", " + Y + ", LF1, LF2, " + K1 + ", " + K2 +
                    ", HL1, HL2, HV, RHOML1, RHOML2, RHOL1, RHOL2, RHOV, MWL1, MWL2, MWV, " +
                    std::to_string(damping) + R"(, LIQIDMETHOD, [1: KEYCOMPSA("0")])",
                "DSID, LOCK1, LOCK2");
  };
  auto flash = [&](const char* cls, const char* routine, const std::string& in, const std::string& out) {
    return call(cls, routine, "pbx", 100, in, out);
  };
  // With T and P given, VF is an output. The second text leaves it out and is used for the other
  // bases, which put their own leading outputs in front: "T, " for PV, "P, " for TV and "T, VF, "
  // for PH.
  const std::string tpOut = Y + ", " + X1 + ", " + X2 + ", VF, LF2, HV, HL1, HL2";
  const std::string vOut = Y + ", " + X1 + ", " + X2 + ", LF2, HV, HL1, HL2";

  // Each entry is the identifier, the flag and the call text, under the call's name without its
  // output index. The fit alone has the flag 1. Both efficiency forms are listed, so the defaults
  // and a Murphree flash are needed together to fill this map.
  const std::map<std::string, Site> rigorous = {
      {"Equilibrium5", {357725440, 0, phaseFactor("LF1", "L1FACTOR")}},
      {"Equilibrium6", {357723648, 0, phaseFactor("LF2", "L2FACTOR")}},
      {"Equilibrium7", {357721856, 0, phaseFactor("VF", "VFACTOR")}},
      {"Loc_flash3_par", {357724432, 1, fit(0)}},
      {"Rig_enth_mol_vap", {357724544, 0, pbx("PENTH_MOL_VAP", "VX55IF_gpidvhx", "T, P, " + Y, "HV")}},
      {"Rig_dens_mol_vap", {357723760, 0, pbx("PDENS_MOL_VAP", "VX55IF_gpidvmx", "T, P, " + Y, "RHOV")}},
      {"Rig_MW_liq1", {357725664, 0, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", X1, "MWL1")}},
      {"Rig_MW_liq2", {357727120, 0, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", X2, "MWL2")}},
      {"Rig_MW_vap", {357726448, 0, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", Y, "MWV")}},
      {"Rig_enth_mol_liq1", {357720848, 0, pbx("PENTH_MOL_LIQ", "VX55IF_gpidlhx", "T, P, " + X1, "HL1")}},
      {"Rig_dens_mol_liq1", {357725888, 0, pbx("PDENS_MOL_LIQ", "VX55IF_gpidlmx", "T, P, " + X1, "RHOL1")}},
      {"Rig_enth_mol_liq2", {357726784, 0, pbx("PENTH_MOL_LIQ", "VX55IF_gpidlhx", "T, P, " + X2, "HL2")}},
      {"Rig_dens_mol_liq2", {357722528, 0, pbx("PDENS_MOL_LIQ", "VX55IF_gpidlmx", "T, P, " + X2, "RHOL2")}},
      {"Rig_kvalues1", {357726000, 0, pbx("PKVALUES", "VX55IF_gpid0kx", "T, P, " + X1 + ", " + Y, K1)}},
      {"Rig_kvalues2", {357726896, 0, pbx("PKVALUES", "VX55IF_gpid0kx", "T, P, " + X2 + ", " + Y, K2)}},
      {"Rig_Equilibrium1a",
       {357722864, 0,
        localModel("PYKX", "VX55IF_spykxD", Y + ", " + X1 + ", " + EFF1 + ", LOCK1, T, P, VALIDPHASES",
                   RESID)}},
      {"Rig_Equilibrium2a",
       {357723984, 0,
        localModel("PYKX", "VX55IF_spykxD", Y + ", " + X2 + ", " + EFF2 + ", LOCK2, T, P, VALIDPHASES",
                   RESID)}},
      {"Rig_Equilibrium1b",
       {357720960, 0,
        localModel("PYKX_MURPHREE", "VX55IF_spykx_murphreeD",
                   Y + ", " + X1 + ", " + EFF1 + ", LOCK1, " + YIN + ", T, P, VALIDPHASES", RESID)}},
      {"Rig_Equilibrium2b",
       {357721408, 0,
        localModel("PYKX_MURPHREE", "VX55IF_spykx_murphreeD",
                   Y + ", " + X2 + ", " + EFF2 + ", LOCK2, " + YIN + ", T, P, VALIDPHASES", RESID)}},
  };
  // Only the calls that change for a polymer. Rig_Equilibrium1a and 2a keep their names from the
  // map above but have another class, library and identifier, so the two maps cannot be merged.
  // The polymer Murphree relations are explicit equations and have no entry.
  const std::map<std::string, Site> polymer = {
      {"QZ_Eqn35",
       {357725216, 0, pbx("PENTH_MOL_LIQP", "VX55IF_gpipenth", "T, P, " + X1 + ", " + POLYMER, "HL1")}},
      {"QZ_Eqn36",
       {357722976, 0, pbx("PDENS_MOL_LIQP", "VX55IF_gpipden", "T, P, " + X1 + ", " + POLYMER, "RHOL1")}},
      {"QZ_Eqn37",
       {357727008, 0, pbx("PENTH_MOL_LIQP", "VX55IF_gpipenth", "T, P, " + X2 + ", " + POLYMER, "HL2")}},
      {"QZ_Eqn38",
       {357721520, 0, pbx("PDENS_MOL_LIQP", "VX55IF_gpipden", "T, P, " + X2 + ", " + POLYMER, "RHOL2")}},
      {"QZ_Eqn39",
       {357724880, 0, pbx("PKVALUESP_MOL", "VX55IF_gpipkvl", "T, P, " + X1 + ", " + POLYMER + ", " + Y, K1)}},
      {"QZ_Eqn40",
       {357722640, 0, pbx("PKVALUESP_MOL", "VX55IF_gpipkvl", "T, P, " + X2 + ", " + POLYMER + ", " + Y, K2)}},
      {"Rig_Equilibrium1a",
       {357720176, 0,
        pbx("PYKXP", "VX55IF_spykxp",
            Y + ", " + X1 + ", " + EFF1 + ", LOCK1, T, P, " + POLYMER + ", VALIDPHASES", RESID)}},
      {"Rig_Equilibrium2a",
       {357721968, 0,
        pbx("PYKXP", "VX55IF_spykxp",
            Y + ", " + X2 + ", " + EFF2 + ", LOCK2, T, P, " + POLYMER + ", VALIDPHASES", RESID)}},
  };
  // The relations show component "B" because a later call under the same name replaces the earlier
  // one. The closing 1 or 2 in the arguments is the number of the liquid. The fit has the same
  // arguments as in the rigorous mode but its own identifier.
  const std::map<std::string, Site> local = {
      {"Loc_flash3_par", {357723312, 1, fit(0)}},
      {"Loc_Equilibrium1a",
       {357726224, 0,
        localModel("PYKXL", "VX55IF_spykxl", R"(Y("B"), X1("B"), EFF1("B"), LOCK1, T, P, "B", DSID, 1)",
                   R"(RESID("B"))")}},
      {"Loc_Equilibrium2a",
       {357725104, 0,
        localModel("PYKXL", "VX55IF_spykxl", R"(Y("B"), X2("B"), EFF2("B"), LOCK2, T, P, "B", DSID, 2)",
                   R"(RESID("B"))")}},
      {"Loc_Equilibrium1b",
       {357722192, 0,
        localModel("PYKX_MURPHREEL", "VX55IF_spykx_murphreel",
                   R"(Y("B"), X1("B"), EFF1("B"), LOCK1, YIN("B"), T, P, "B", DSID, 1)", R"(RESID("B"))")}},
      {"Loc_Equilibrium2b",
       {357728688, 0,
        localModel("PYKX_MURPHREEL", "VX55IF_spykx_murphreel",
                   R"(Y("B"), X2("B"), EFF2("B"), LOCK2, YIN("B"), T, P, "B", DSID, 2)", R"(RESID("B"))")}},
      {"Loc_enth_mol_vap",
       {357733168, 0, localModel("PENTH_MOL_VAPL", "VX55IF_pbxvex", "T, P, " + Y + ", DSID", "HV")}},
      {"Loc_dens_mol_vap",
       {357732496, 0, localModel("PDENS_MOL_VAPL", "VX55IF_pbxvmx", "T, P, DSID", "RHOV")}},
      {"Loc_enth_mol_liq1",
       {357731264, 0, localModel("PENTH_MOL_LIQL", "VX55IF_pbxlex", "T, " + X1 + ", DSID, 1", "HL1")}},
      {"Loc_dens_mass_liq1",
       {357729920, 0, localModel("PDENS_MASS_LIQL", "VX55IF_pbxldx", "T, DSID, 1", "RHOML1")}},
      {"Loc_MW_liq1", {357728464, 0, localModel("PMOLWEIGHTL", "VX55IF_pbx0wx", X1 + ", DSID", "MWL1")}},
      {"Loc_enth_mol_liq2",
       {357730592, 0, localModel("PENTH_MOL_LIQL", "VX55IF_pbxlex", "T, " + X2 + ", DSID, 2", "HL2")}},
      {"Loc_dens_mass_liq2",
       {357732608, 0, localModel("PDENS_MASS_LIQL", "VX55IF_pbxldx", "T, DSID, 2", "RHOML2")}},
      {"Loc_MW_liq2", {357730032, 0, localModel("PMOLWEIGHTL", "VX55IF_pbx0wx", X2 + ", DSID", "MWL2")}},
      {"Loc_MW_vap", {357733280, 0, localModel("PMOLWEIGHTL", "VX55IF_pbx0wx", Y + ", DSID", "MWV")}},
      {"Loc_kvalues1", {357730144, 0, localModel("PKVALUESL", "VX55IF_pbx0kx", "T, P, DSID, 1", K1)}},
      {"Loc_kvalues2", {357731376, 0, localModel("PKVALUESL", "VX55IF_pbx0kx", "T, P, DSID, 2", K2)}},
  };
  // The phase factor calls repeat those of the rigorous map with other identifiers, as the
  // procedure bases state them at sites of their own. Each of the four bases has two flash calls,
  // one with key components and one for polymers.
  const std::map<std::string, Site> procedure = {
      {"Equilibrium5", {357731488, 0, phaseFactor("LF1", "L1FACTOR")}},
      {"Equilibrium6", {357731600, 0, phaseFactor("LF2", "L2FACTOR")}},
      {"Equilibrium7", {357731712, 0, phaseFactor("VF", "VFACTOR")}},
      {"Proc_flashPHKC",
       {357732272, 0, flash("PFLASH3PHKC", "VX55IF_gpi3phkc", "P, H, " + Z + ", " + KEYS, "T, VF, " + vOut)}},
      {"Proc_flashPHPol",
       {357732720, 0,
        flash("PFLASH3PHP", "VX55IF_gpip3ph", "P, H, " + Z + ", " + POLYMER, "T, VF, " + vOut)}},
      {"Proc_flashPVKC",
       {357730256, 0, flash("PFLASH3PVKC", "VX55IF_gpi3pvkc", "P, VF, " + Z + ", " + KEYS, "T, " + vOut)}},
      {"Proc_flashPVPol",
       {357729472, 0, flash("PFLASH3PVP", "VX55IF_gpip3pv", "P, VF, " + Z + ", " + POLYMER, "T, " + vOut)}},
      {"Proc_flashTVKC",
       {357729248, 0, flash("PFLASH3TVKC", "VX55IF_gpi3tvkc", "T, VF, " + Z + ", " + KEYS, "P, " + vOut)}},
      {"Proc_flashTVPol",
       {357731824, 0, flash("PFLASH3TVP", "VX55IF_gpip3tv", "T, VF, " + Z + ", " + POLYMER, "P, " + vOut)}},
      {"Proc_flashKC",
       {357730368, 0, flash("PFLASH3KC", "VX55IF_gpi3fhkc", "T, P, " + Z + ", " + KEYS, tpOut)}},
      {"Proc_flashPol",
       {357729584, 0, flash("PFLASH3P_MOL", "VX55IF_gpipfl3", "T, P, " + Z + ", " + POLYMER, tpOut)}},
      {"Proc_dens_mol_liq1", {357730704, 0, pbx("PDENS_MOL_LIQ", "VX55IF_gpidlmx", "T, P, " + X1, "RHOL1")}},
      {"Proc_kvalues1", {357730816, 0, pbx("PKVALUES", "VX55IF_gpid0kx", "T, P, " + X1 + ", " + Y, K1)}},
      {"Proc_dens_mol_liq2", {357733056, 0, pbx("PDENS_MOL_LIQ", "VX55IF_gpidlmx", "T, P, " + X2, "RHOL2")}},
      {"Proc_kvalues2", {357731936, 0, pbx("PKVALUES", "VX55IF_gpid0kx", "T, P, " + X2 + ", " + Y, K2)}},
      {"QZ_Eqn83",
       {357732048, 0, pbx("PDENS_MOL_LIQP", "VX55IF_gpipden", "T, P, " + X1 + ", " + POLYMER, "RHOL1")}},
      {"QZ_Eqn84",
       {357730928, 0, pbx("PKVALUESP_MOL", "VX55IF_gpipkvl", "T, P, " + X1 + ", " + POLYMER + ", " + Y, K1)}},
      {"QZ_Eqn85",
       {357733504, 0, pbx("PDENS_MOL_LIQP", "VX55IF_gpipden", "T, P, " + X2 + ", " + POLYMER, "RHOL2")}},
      {"QZ_Eqn86",
       {357731040, 0, pbx("PKVALUESP_MOL", "VX55IF_gpipkvl", "T, P, " + X2 + ", " + POLYMER + ", " + Y, K2)}},
      {"Proc_dens_mol_vap", {357733840, 0, pbx("PDENS_MOL_VAP", "VX55IF_gpidvmx", "T, P, " + Y, "RHOV")}},
      {"Proc_MW_liq1", {357732944, 0, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", X1, "MWL1")}},
      {"Proc_MW_liq2", {357732832, 0, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", X2, "MWL2")}},
      {"Proc_MW_vap", {357732160, 0, pbx("PMOLWEIGHT", "VX55IF_gpi0wx", Y, "MWV")}},
  };
  // Runs the cases in turn and merges their sites by name; where two cases state the same name,
  // the later one stays. Cases that give one name different identifiers, such as plain and polymer
  // or damped and undamped, must therefore be collected separately.
  auto collect = [&](const std::vector<std::vector<Setting>>& cases) {
    std::map<std::string, Site> seen;
    for (const auto& settings : cases) {
      state(R"(A"B")", settings, R"(S1")");
      for (auto& [name, site] : sites()) seen[name] = site;
    }
    return seen;
  };
  // Whole maps are compared, so a site that is missing and one that is not listed both fail.
  EXPECT_EQ(collect({{}, {kMurphree}}), rigorous);
  // Only the listed names are looked up, since this case also states calls already held by the
  // rigorous map. The map is not const because operator[] inserts an empty Site for a name that
  // was not stated, which then shows as a mismatch.
  std::map<std::string, Site> polymerSeen = collect({{kPolymer}});
  for (const auto& [name, site] : polymer) EXPECT_EQ(polymerSeen[name], site) << name;
  std::map<std::string, Site> localSeen = collect({{kLocal}, {kLocal, kMurphree}});
  for (const auto& [name, site] : local) EXPECT_EQ(localSeen[name], site) << name;
  // Four bases, each with and without a polymer, make eight cases; together they reach all eight
  // flash calls and both sets of liquid property calls.
  std::vector<std::vector<Setting>> bases;
  for (const char* b : {"ProcedurePH", "ProcedurePV", "ProcedureTV", "Procedure"})
    for (bool withPolymer : {false, true})
      bases.push_back(withPolymer ? std::vector<Setting>{basis(b), kPolymer}
                                  : std::vector<Setting>{basis(b)});
  EXPECT_EQ(collect(bases), procedure);
  // Damping changes the fit's constant and identifier only, in both blocks.
  for (const auto& [settings, id] :
       {std::pair{std::vector<Setting>{{"PROPDAMPING", "on"}}, 357722416},
        std::pair{std::vector<Setting>{kLocal, {"PROPDAMPING", "on"}}, 357723872}}) {
    EXPECT_EQ(collect({settings}).at("Loc_flash3_par"), (Site{id, 1, fit(1)}));
  }
}

// The local relations come per component, liquid 1 then liquid 2, each given the component's name and
// the liquid's number.
TEST_F(Flash3Equations, TheLocalRelationsAlternatePerComponent) {
  state(R"(A"B")", {kLocal});
  std::vector<std::string> relations;
  // The events keep the order of the calls, which the site map loses by holding one call per name.
  // The comparison of rfind with 0 keeps only names that begin with Loc_Equilibrium.
  for (const tekmo::Event* e : events(tekmo::EventKind::Procedure))
    if (e->outcome == "equation" && e->name.rfind("Loc_Equilibrium", 0) == 0)
      relations.push_back(e->name + " " + e->detail.substr(e->detail.find(" in (")));
  // The two blanks after each name are intended: one is added when the text is joined, and the
  // other is the first character of the piece cut out at " in (".
  EXPECT_EQ(
      relations,
      (Names{
          R"(Loc_Equilibrium1a[1]  in (Y("A"), X1("A"), EFF1("A"), LOCK1, T, P, "A", DSID, 1) out (RESID("A")))",
          R"(Loc_Equilibrium2a[1]  in (Y("A"), X2("A"), EFF2("A"), LOCK2, T, P, "A", DSID, 2) out (RESID("A")))",
          R"(Loc_Equilibrium1a[1]  in (Y("B"), X1("B"), EFF1("B"), LOCK1, T, P, "B", DSID, 1) out (RESID("B")))",
          R"(Loc_Equilibrium2a[1]  in (Y("B"), X2("B"), EFF2("B"), LOCK2, T, P, "B", DSID, 2) out (RESID("B")))"}));
  // The K-values close the local block and, unlike the relations, are array calls: all components
  // of liquid 1 come before those of liquid 2.
  const Names all = names();
  EXPECT_EQ(Names(all.end() - 4, all.end()),
            (Names{"Loc_kvalues1[1_1]", "Loc_kvalues1[1_2]", "Loc_kvalues2[1_1]", "Loc_kvalues2[1_2]"}));
}

// The key-component array passed to the fit and the key-component flashes: "0" alone without key
// components, "0" and the user's key component with one, as the assignments name them.
TEST_F(Flash3Equations, TheKeyComponentArgumentFollowsKeycomps) {
  // The 13 is the length of "LIQIDMETHOD, ", so the text starts at the opening bracket of the
  // array that follows. The first closing bracket ends it, because the elements themselves are
  // printed with round brackets.
  auto keys = [&](const char* site) {
    const std::string call = sites().at(site).call;
    const size_t from = call.find("LIQIDMETHOD, ") + 13;
    return call.substr(from, call.find(']', from) - from + 1);
  };
  // The three cases cover the fit in the rigorous and the local block, which are separate sites,
  // and one of the key-component flashes.
  for (const auto& [settings, site] : {std::pair{std::vector<Setting>{}, "Loc_flash3_par"},
                                       std::pair{std::vector<Setting>{kLocal}, "Loc_flash3_par"},
                                       std::pair{std::vector<Setting>{basis("Procedure")}, "Proc_flashKC"}}) {
    SCOPED_TRACE(site);
    state(R"(A"B")", settings);
    EXPECT_EQ(keys(site), R"([1: KEYCOMPSA("0")])");
    std::vector<Setting> withKey = settings;
    withKey.push_back({"KEYCOMPS", R"(B")"});
    state(R"(A"B")", withKey);
    EXPECT_EQ(keys(site), R"([2: KEYCOMPSA("0"), KEYCOMPSA("B")])");
    // The element's text is set by statement 19 of the assignments, not by the user, so this also
    // shows that the assignments ran. The cast gives null for a missing element as well as for one
    // of another type, hence the check before it is used.
    auto* named = dynamic_cast<QZ_VarParamProp*>(flash().KEYCOMPSA.Find("B"));
    ASSERT_NE(named, nullptr);
    EXPECT_STREQ(named->String(), "B");
  }
}

// Counting equals emitting (names, groups, nonzeros: the fixture's cross-check) in every combination
// of the options, with no component and with three; the counts follow the blocks' sizes.
TEST_F(Flash3Equations, CountingEqualsEmittingInEveryCombination) {
  // 2 * 6 * 2 * 2 * 2 * 2 * 2 = 384 combinations. Zero components is included because every
  // per-component block must then vanish from the count and from the emitted equations alike.
  for (int n : {0, 3})
    for (const char* b :
         {"Equation", "SmoothEquation", "ProcedurePH", "ProcedurePV", "ProcedureTV", "Procedure"})
      for (const char* mode : {"Rigorous", "Local"})
        for (const char* polymerProp : {"No", "Yes"})
          for (const char* check : {"On", "Off"})
            for (const char* damping : {"Off", "On"})
              for (const char* eff : {"Vaporization", "Murphree"}) {
                SCOPED_TRACE(std::to_string(n) + " " + b + " " + mode + " " + polymerProp + " " + check +
                             " " + damping + " " + eff);
                // The element's own mode, so that it holds also for a polymer flash.
                state(n ? R"(A"B"C")" : nullptr, {basis(b),
                                                  {"PROPMODE", mode},
                                                  {"POLYMERPROP", polymerProp},
                                                  {"LLSTABILITYCHECK", check},
                                                  {"PROPDAMPING", damping},
                                                  {"EFFTYPE", eff}});
                // Holds the number counted beforehand against the number of equations emitted; the
                // formula below then checks that both are right and not merely equal.
                EXPECT_EQ(flash().m_ownEqnCount, static_cast<int64_t>(names().size()));
                // The first letter is enough: among the loop values only the procedure bases begin
                // with P, only "Rigorous" with R and only "No" with N.
                const bool equationBasis = b[0] != 'P', rigorous = mode[0] == 'R',
                           plain = polymerProp[0] == 'N';
                // Phase_fractions and Required_VF, which every basis states.
                size_t count = 2;
                // A procedure basis adds 3n + 10 for the phase factors, the flash call and any
                // Enth_constraint, then 2n + 8 properties: 2 + 19 + 14 = 35 for n = 3. The
                // equation bases add n + 7, or n + 6 when smoothed, then their mode's block. For
                // the defaults that is 2 + 10 + 26 = 38. The stability check matters only in the
                // plain rigorous block, and damping and efficiency type do not change the count.
                if (!equationBasis)
                  count += (3 * n + 10) + (2 * n + 8);
                else if (!rigorous)
                  count += (b[0] == 'E' ? n + 7 : n + 6) + (4 * n + 14);
                else
                  count += (b[0] == 'E' ? n + 7 : n + 6) +
                           (plain ? (std::string(check) == "On" ? 14 : 13) + 4 * n : 9 + 4 + 4 * n);
                EXPECT_EQ(names().size(), count);
              }
}

// A user sees each flash's equations under their own names through the command line: the
// three-phase flash, the two-phase flash and the free-water flash. Run alone, a flash is given what
// its parent's links state: the temperature, pressure and composition, and a polymer's moments.
TEST_F(Flash3Equations, TekmoRunShowsTheFlashsOwnNames) {
  // The options are the extra command-line words of the case. The summary is matched in full
  // together with the type name, whereas the shown texts may stand anywhere in the output.
  struct Case {
    const char* type;
    const char* components;
    std::vector<std::string> options;
    const char* summary;
    Names shown;
  };
  // A shown text with bars pins more than the name: "Equilibrium8 | 27 | -1.0 + ZFACTOR" also
  // fixes the group and the equation as printed. An indexed name such as Proc_flashKC[1_1] shows
  // only that this output is listed.
  const Case cases[] = {
      {"PROPS_FLASH3",
       "A,B,C",
       {},
       "38 equations",
       {"Equilibrium8 | 27 | -1.0 + ZFACTOR", "Rig_MW_vap[1]", "Rig_mole_dens_liq1 | 27"}},
      {"PROPS_FLASH3",
       "A,B,C",
       {"--global", "GLOBALPROPMODE=Local"},
       "38 equations",
       {"Loc_MW_liq1[1]", "Loc_Equilibrium2a[1]"}},
      {"PROPS_FLASH3",
       "A,B,C",
       {"--global", "GLOBALFLASHBASIS=Procedure"},
       "35 equations",
       {"Proc_flashKC[1_1]", "Proc_MW_vap[1]"}},
      {"PROPS_FLASH3",
       "A,B,C",
       {"--set", "POLYMERPROP=Yes", "--global", "GLOBALFLASHBASIS=Procedure"},
       "35 equations",
       {"QZ_Eqn83[1]", "QZ_Eqn86[1_3]", "Proc_flashPol[8]"}},
      {"PROPS_FLASH2",
       "A,B,C",
       {},
       "20 equations",
       {"1 Required_VF | 19 | VFR - ((VF - VFACTOR) + LFACTOR)",
        "3 Comp_constraint | 20 | Z(\"A\") - ((VF * Y(\"A\")) + (LF * X(\"A\")))", "Equilibrium5 | 20 |",
        "Rig_Equilibrium1a[1_3]"}},
      {"PROPS_FLASH2",
       "A,B,C",
       {"--global", "GLOBALPROPMODE=Local"},
       "24 equations",
       {"Loc_flash2_par[1]", "Loc_MW_liq1[1]"}},
      {"PROPS_FLASH2",
       "A,B,C",
       {"--set", "POLYMERPROP=Yes", "--global", "GLOBALFLASHBASIS=ProcedurePV"},
       "23 equations",
       {"call Proc_flashPVOL | 20 | QZProc_PFLASHPVP", "Proc_flashPVOL[2_3]"}},
      {"PROPS_FLASH2",
       "A,B,C",
       {"--set", "POLYMERPROP=Yes", "--global", "GLOBALFLASHBASIS=ProcedureTV"},
       "23 equations",
       {"Proc_flashTVOL[1]"}},
      {"PROPS_FLASH2W",
       "A,Water,C",
       {},
       "34 equations",
       {"1 Required_VF | 22 | VFR - ((VF - VFACTOR) + (1000 * (L1FACTOR * L2FACTOR)))",
        "2 QZ_Eqn3 | 23 | MWW - MWL2",
        "4 Mole_fractions | 24 | Z(\"A\") - (((VF * Y(\"A\")) + (LF1 * X1(\"A\"))) + (LF2 * X2(\"A\")))",
        "FW_Constraint | 24 | single(X2(\"C\"))", "Equilibrium8 | 24 | -1.0 + ZFACTOR",
        "Rig_Equilibrium2a | 24"}},
      {"PROPS_FLASH2W",
       "A,Water,C",
       {"--global", "GLOBALPROPMODE=Local"},
       "35 equations",
       {"Loc_flash2w_par[1]", "Loc_K1W | 24 | K1W - K1(\"Water\")"}},
      {"PROPS_FLASH2W",
       "A,Water,C",
       {"--set", "POLYMERPROP=Yes", "--global", "GLOBALFLASHBASIS=ProcedurePV"},
       "34 equations",
       {"call Proc_flashPVPol | 24 | QZProc_PFLASH3PVP", "QZ_Eqn82[1]", "QZ_Eqn84[2]"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words = {"run", c.type, "--components", c.components};
    words.insert(words.end(), c.options.begin(), c.options.end());
    // The trace is taken before the fixed values are added, so a failure names just the words that
    // tell the cases apart.
    SCOPED_TRACE(::testing::PrintToString(words));
    Names given = {"T", "P"};
    // Splits the list at the commas, so "A,Water,C" gives Z("A"), Z("Water") and Z("C"). The
    // fractions thus follow the components of the case without a second list to maintain.
    std::stringstream list(c.components);
    for (std::string component; std::getline(list, component, ',');)
      given.push_back("Z(\"" + component + "\")");
    // The whole word is looked for, which works because "--set" and its value are separate words.
    // The two moments are fixed only for a polymer flash.
    if (std::find(words.begin(), words.end(), "POLYMERPROP=Yes") != words.end())
      given = given + Names{"ZMOMC", "SMOMC"};
    // Each given variable becomes two words, for example --set and T.SPEC=Fixed. This has to come
    // last, after the search for the polymer option and before the run.
    for (const std::string& value : given) words.insert(words.end(), {"--set", value + ".SPEC=Fixed"});
    const testsupport::Result r = testsupport::tekmo(words);
    // A failed run ends the whole test here, with the program's error text, since the checks below
    // would have no output to read.
    ASSERT_EQ(r.status, 0) << r.err;
    // The type, the object count, the equation count and the absence of problems must stand
    // together in one piece, as in "PROPS_FLASH3: 1 object, 38 equations, 0 problems". On failure
    // only the first 80 characters of the output are shown.
    EXPECT_NE(r.out.find(std::string(c.type) + ": 1 object, " + c.summary + ", 0 problems"),
              std::string::npos)
        << r.out.substr(0, 80);
    for (const std::string& name : c.shown) EXPECT_NE(r.out.find(name), std::string::npos) << name;
  }
}

}  // namespace
