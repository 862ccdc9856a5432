// The electrolyte flash's equations over the fixture's chemistry: the rows of every option case in
// order (counted as emitted), the counts of named cases, the call sites, the statuses of the
// chemistry, and a chemistry that is not there.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "tests/properties/props_eflash_fixture.h"
#include "tests/support/equation_rows.h"

namespace {

using namespace properties;
using namespace testsupport::rows;

const RowFile& rows() {
  static const RowFile f("props_eflash.rows");
  return f;
}
const RowFile& liquidOnlyRows() {
  static const RowFile f("props_eflash_liquid_only.rows");
  return f;
}

const std::vector<std::string> kComponents = {"W", "H", "OH", "CA", "CL", "CACL2", "HCL", "V0"};

struct EflashCase {
  const char* phases = "Vapor-Liquid";
  bool equationBasis = true;
  bool vaporization = true;
  bool approximate = false;  // APPROXSOLIDDEN
  bool entropy = false;
  bool balances = false;
  bool reactions = true;  // TCRXNS
  bool statusOn = true;   // the chemistry's STATUS
  std::string label() const {
    return std::string(phases) + (equationBasis ? " equation" : " smooth") +
           (vaporization ? "" : " murphree") + (approximate ? " approx" : "") + (entropy ? " entropy" : "") +
           (balances ? " balances" : "") + (reactions ? "" : " no-reactions") +
           (statusOn ? "" : " status-off");
  }
  std::vector<std::vector<std::string>> settings() const {
    auto yes = [](bool b) { return b ? "yes" : "No"; };
    return {{"VALIDPHASES", "", phases},
            {"FLASHBASIS", "", equationBasis ? "equation" : "SmoothEquation"},
            {"EFFTYPE", "", vaporization ? "Vaporization" : "Murphree"},
            {"APPROXSOLIDDEN", "", approximate ? "Yes" : "NO"},
            {"ENTROPYCALCULATION", "", yes(entropy)},
            {"MATERIALBALANCE", "", yes(balances)},
            {"ENERGYBALANCE", "", yes(balances)},
            {"TCRXNS", "", reactions ? "Yes" : "No"}};
  }
};

Binding bind(const char* variable, const std::string& text) { return {{variable, Value{false, text}}}; }
Binding bind(const char* variable, int n) { return {{variable, Value{true, std::to_string(n)}}}; }

// The plain rows the case states, in order, over the fixture (reaction 3 is the one local salt
// reaction, CACL2 its salt; reactions 1 and 5 are equilibria, 2 a dissociation of HCL).
Expected expectedRows(const EflashCase& c) {
  Expected e(Sets{{"ComponentList", texts(kComponents)},
                  {"NSRXN", ints({3})},
                  {"RXNSET(\"W\")", ints({1, 4})},
                  {"RXNSET(\"H\")", ints({1, 2})},
                  {"RXNSET(\"OH\")", ints({1})},
                  {"RXNSET(\"CA\")", ints({3})},
                  {"RXNSET(\"CL\")", ints({2, 3})},
                  {"RXNSET(\"CACL2\")", ints({3})},
                  {"RXNSET(\"HCL\")", ints({2})},
                  {"RXNSET(\"V0\")", ints({5})}});
  const RowFile& f = rows();
  const std::string phases = c.phases;
  if (c.balances) e.add(f, {"Material_Bal", "Component_Bal", "Energy_Bal"});
  e.add(f["True_Fix"]);
  if (phases == "Vapor-Liquid" || phases == "Liquid-Only") {
    const RowFile& t = phases == "Vapor-Liquid" ? f : liquidOnlyRows();
    e.add(t, {"True_mole", "True_enth"});
    if (c.entropy) e.add(t["True_entr"]);
    for (const std::string& i : kComponents)
      e.add(t[i == "CACL2" ? "True_comp_salt" : "True_comp"], bind("i", i));
  }
  if (phases == "Vapor-Only") return e;
  e.add(f, {"Mole_liq_salt", "Rig_enth_mol_liq_salt"});
  if (c.entropy) e.add(f["Rig_entr_mol_liq_salt"]);
  e.add(f, {"Rig_dens_mol_liq_salt", "Rig_dens_mas_liq_salt", "Liq_salt_comp", "Rig_dens_mas_liq"});
  e.add(f[c.equationBasis ? "QZ_Eqn35" : "Salt_Factor"]);
  for (const std::string& i : kComponents) {
    Binding b = bind("i", i);
    b["k"] = Value{true, "3"};
    e.add(f[i == "CACL2" ? "Salt_comp_one" : "Salt_comp_zero"], b);
  }
  e.add(f["Rig_dens_mas_salt"], bind("k", 3));
  if (phases == "Vapor-Liquid") {
    e.add(f, {"Required_VF", "Vapor_Fraction", "Liquid_Fraction"});
    if (!c.equationBasis) e.add(f, {"Vapor_Factor", "Liquid_Factor"});
    e.add(f["Flash"]);
  }
  e.add(f["Salt_comp"], bind("c", "CACL2"));
  if (!c.reactions) return e.add(f["QZ_Eqn63"]);
  if (!c.statusOn) e.add(f["Equilibrium_off"], bind("i", 1));
  e.add(f["Dis_Rxn"], bind("c", "HCL"));
  if (!c.statusOn) {
    e.add(f["Equilibrium_off"], bind("i", 3));
    e.add(f["Equilibrium_off"], bind("i", 5));
  }
  return e.add(f["Extent"]);
}

class EflashEquations : public EflashTest {
 protected:
  QZ_PROPS_EFLASH& stated(const EflashCase& c) {
    if (!c.statusOn) setText((*chem)->STATUS, "Off");
    flash(c.settings());
    EXPECT_EQ(lifecycleProblems, std::vector<std::string>{});
    return state();
  }
};

// Every option combination: the plain rows as the tables write them, in order, with their
// registrations; the registration agrees with the emission throughout.
TEST_F(EflashEquations, EveryOptionCaseStatesItsRowsInOrder) {
  for (const char* phases : {"Vapor-Liquid", "Liquid-Only", "Vapor-Only", "Solid-Only"})
    for (bool equationBasis : {true, false})
      for (bool vaporization : {true, false})
        for (bool approximate : {false, true})
          for (bool entropy : {false, true})
            for (bool balances : {false, true})
              for (bool reactions : {true, false})
                for (bool statusOn : {true, false}) {
                  const EflashCase c{phases,  equationBasis, vaporization, approximate,
                                     entropy, balances,      reactions,    statusOn};
                  SCOPED_TRACE(c.label());
                  testsupport::resetHost();
                  SetUp();
                  QZ_PROPS_EFLASH& f = stated(c);
                  expectStated(f.Equations(), &f, {&rows(), &liquidOnlyRows()}, expectedRows(c));
                  EXPECT_EQ(problems(), std::vector<std::string>{});
                  if (HasFailure()) return;
                }
}

}  // namespace

namespace {

// The flash's own equation count and what it states, for named cases.
TEST_F(EflashEquations, CountsOfNamedCases) {
  auto count = [&](const char* name) {
    int n = 0;
    for (const std::string& stated : names()) n += stated == name;
    return n;
  };
  // A chemistry over A, B, C without reactions: 22 equations and 4 per component.
  testsupport::resetHost();
  chemistry(R"(A"B"C")", {}, {});
  publish("ABC");
  flash({}, "ABC", R"(A"B"C")");
  EXPECT_EQ(state().m_ownEqnCount, 34);
  EXPECT_EQ(count("Extent"), 3);

  // Vapour only: the vapour's properties after the true fraction, nothing after them.
  testsupport::resetHost();
  SetUp();
  flash({{"VALIDPHASES", "", "Vapor-Only"}});
  EXPECT_EQ(state().m_ownEqnCount, 4);
  EXPECT_EQ(names(), (std::vector<std::string>{"True_Fix", "Rig_enth_mol_vap[1]", "Rig_dens_mol_vap[1]",
                                               "Rig_molweight[1]"}));

  testsupport::resetHost();
  SetUp();
  flash({{"VALIDPHASES", "", "vapor-only"},
         {"MATERIALBALANCE", "", "yes"},
         {"ENERGYBALANCE", "", "Yes"},
         {"ENTROPYCALCULATION", "", "YES"}});
  std::vector<std::string> expected = {"Material_Bal"};
  expected.insert(expected.end(), kComponents.size(), "Component_Bal");
  for (const char* name : {"Energy_Bal", "True_Fix", "Rig_enth_mol_vap[1]", "Rig_entr_mol_vap[1]",
                           "Rig_dens_mol_vap[1]", "Rig_molweight[1]"})
    expected.push_back(name);
  EXPECT_EQ(state().m_ownEqnCount, 15);
  EXPECT_EQ(names(), expected);

  // Reactions off: each component's generation is zero, no extent or equilibrium.
  testsupport::resetHost();
  SetUp();
  flash({{"TCRXNS", "", "No"}});
  state();
  EXPECT_EQ(count("QZ_Eqn63"), 8);
  EXPECT_EQ(count("Extent") + count("Equilibrium[1]") + count("Dis_Rxn") + count("SaltEquilibrium[1]"), 0);
}

// The call sites of the last statement of the equations: calling equation, identifier and call (class,
// routine@library, mode, inputs, outputs), one per call.
std::vector<std::string> sites() {
  std::vector<std::string> out;
  for (const tekmo::Event* e : tekmo::recorder().of(tekmo::EventKind::Procedure))
    if (e->outcome == "equation" && !e->detail.empty())
      out.push_back(e->name + " " + std::to_string(e->number) + " " + e->detail);
  return out;
}

// The call sites of the salt phase's slack, the vapour-liquid equilibrium and the three reactions:
// class, mode, identifier and arguments in order; the component types run over the chemistry's own
// list (with Q), the coefficients over the flash's.
TEST_F(EflashEquations, CallSitesOfTheSlackTheEquilibriaAndTheStandardState) {
  stated({});
  const std::string X = R"([8: X("W"), X("H"), X("OH"), X("CA"), X("CL"), X("CACL2"), X("HCL"), X("V0")])";
  const std::string CTYPE = R"([9: CTYPE("W"), CTYPE("H"), CTYPE("OH"), CTYPE("CA"), CTYPE("CL"), )"
                            R"(CTYPE("CACL2"), CTYPE("HCL"), CTYPE("V0"), CTYPE("Q")])";
  auto stoic = [](int r) {
    std::string out = "[8: ";
    for (const std::string& c : kComponents)
      out += "STOIC(" + std::to_string(r) + ", \"" + c + "\")" + (c == "V0" ? "]" : ", ");
    return out;
  };
  auto over = [](const char* array) {
    std::string out = "[8: ";
    for (const std::string& c : kComponents)
      out += std::string(array) + "(\"" + c + "\")" + (c == "V0" ? "]" : ", ");
    return out;
  };
  const std::vector<std::string> all = sites();
  auto has = [&](const std::string& site) {
    EXPECT_NE(std::find(all.begin(), all.end(), site), all.end()) << site << "\namong\n"
                                                                  << ::testing::PrintToString(all);
  };
  has("QZ_Eqn36[1] 205611520 QZProc_PPHASEFAC VX55IF_spphasef@Runvex mode 20 in (SF(3), SFACTOR(3)) out "
      "(ZFACTOR)");
  has("VLE[1_1] 205612528 QZProc_PYKX VX55IF_spykxD@QZPropMod mode 0 in (" + over("Y") + ", " + X + ", " +
      over("EFF") + ", 0.0, T, P, VALIDPHASES) out (" + over("RESID") + ")");
  for (int r : {1, 5})
    has("Equilibrium[1] 205609840 QZProc_PEQRESID VX55IF_pbxEqResid@pbx mode 0 in (T, P, " + X + ", " +
        CTYPE + ", " + stoic(r) + ") out (EQRESID(" + std::to_string(r) + "))");
  has("SaltEquilibrium[1] 205610624 QZProc_PSALTRESID VX55IF_pbxSaltResid@pbx mode 0 in (T, P, " + X + ", " +
      CTYPE + ", " + stoic(3) + ", SFACTOR(3)) out (EQRESID(3))");
  std::string W = "[8: ";
  for (const std::string& c : kComponents) W += "W(3, \"" + c + "\")" + (c == "V0" ? "]" : ", ");
  has("Rig_dens_mol_salt[1] 205611968 QZProc_PDENS_MOL_SOL_PK VX55IF_gpismx@pbx mode 0 in (T, P, " + W +
      ") out (RHOS(3))");

  // The salt's density at the standard state.
  testsupport::resetHost();
  SetUp();
  stated({.approximate = true});
  const std::vector<std::string> standard = sites();
  EXPECT_NE(
      std::find(
          standard.begin(), standard.end(),
          "Rig_dens_mol_salt[1] 205607152 QZProc_PDENS_MOL_SOL_PK VX55IF_gpismx@pbx mode 0 in (T_25, P_1, " +
              W + ") out (RHOS(3))"),
      standard.end())
      << ::testing::PrintToString(standard);
}

// A salt reaction the chemistry does not list among its salt reactions, and a salt whose CSALT names
// no salt reaction: the statements that address the missing elements are skipped, each miss is
// recorded, and the registration still agrees with the emission.
TEST_F(EflashEquations, SaltDataTheChemistryDoesNotHold) {
  setText((*chem)->NSRXN, "4\"");
  setText(*(*chem)->CSALT.FindElement("CACL2"), "7");
  prepareChemistry();
  flash();
  state();
  const std::vector<std::string> stated = names();
  for (const char* absent : {"SaltEquilibrium[1]", "True_comp_salt", "QZ_Eqn36[1]", "Salt_comp_one"})
    EXPECT_EQ(std::count(stated.begin(), stated.end(), absent), 0) << absent;
  const std::vector<std::string> seen = problems();
  auto recorded = [&](const std::string& element) {
    return std::any_of(seen.begin(), seen.end(),
                       [&](const std::string& line) { return line.find(element) != std::string::npos; });
  };
  for (const char* missing : {"SF(7)", "SFACTOR(3)", "SF(3)"})
    EXPECT_TRUE(recorded(missing)) << missing << " in " << ::testing::PrintToString(seen);
}

}  // namespace
