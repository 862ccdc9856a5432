// The electrolyte flash's equations over the fixture's chemistry: the rows and call sites of every
// option case in order (counted as emitted), the counts of named cases, the call sites' arguments, the
// statuses of the chemistry and its reactions, a chemistry without salt reactions and a chemistry that
// is not there.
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
  int reactionOff = 0;    // a reaction whose RXN_STATUS is "Off", or 0
  std::string label() const {
    return std::string(phases) + (equationBasis ? " equation" : " smooth") +
           (vaporization ? "" : " murphree") + (approximate ? " approx" : "") + (entropy ? " entropy" : "") +
           (balances ? " balances" : "") + (reactions ? "" : " no-reactions") +
           (statusOn ? "" : " status-off") +
           (reactionOff ? " reaction " + std::to_string(reactionOff) + " off" : "");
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

// What the flash finds of the chemistry it names: its local salt reactions (NSRXN), each component's
// reactions (RXNSET), the salt of the salt reaction and its reactants of type "Salt", the local
// reactions with their types, and the dissociating component. By default the fixture's "EC".
struct ChemistryView {
  bool present = true;
  std::vector<int> salts = {3};
  std::vector<std::pair<std::string, std::vector<int>>> reactionsOf = {
      {"W", {1, 4}},  {"H", {1, 2}},  {"OH", {1}},  {"CA", {3}},
      {"CL", {2, 3}}, {"CACL2", {3}}, {"HCL", {2}}, {"V0", {5}}};
  const char* salt = "CACL2";  // the salt of the first salt reaction, or null
  std::vector<std::pair<int, std::string>> reactions = {{1, "Equil"}, {2, "Dis"}, {3, "Salt"}, {5, "Equil"}};
  const char* dissociating = "HCL";
};

// Without a chemistry: no salt, no reaction.
ChemistryView none() { return {false, {}, {}, nullptr, {}, nullptr}; }

// A chemistry of the fixture's list with its equilibrium and dissociation and no salt reaction.
const ChemistryView kNoSalt{true,
                            {},
                            {{"W", {1}},
                             {"H", {1, 2}},
                             {"OH", {1}},
                             {"CA", {}},
                             {"CL", {2}},
                             {"CACL2", {}},
                             {"HCL", {2}},
                             {"V0", {}}},
                            nullptr,
                            {{1, "Equil"}, {2, "Dis"}},
                            "HCL"};

Binding bind(const char* variable, const std::string& text) { return {{variable, Value{false, text}}}; }
Binding bind(const char* variable, int n) { return {{variable, Value{true, std::to_string(n)}}}; }

// The plain rows the case states, in order, over what the flash finds of its chemistry (for the
// fixture: reaction 3 the one local salt reaction, CACL2 its salt; reactions 1 and 5 equilibria, 2 a
// dissociation of HCL).
Expected expectedRows(const EflashCase& c, const ChemistryView& chem = {}) {
  Sets sets{{"ComponentList", texts(kComponents)}, {"NSRXN", ints(chem.salts)}};
  for (const auto& [component, reactions] : chem.reactionsOf)
    sets["RXNSET(\"" + component + "\")"] = ints(reactions);
  Expected e(sets);
  const RowFile& f = rows();
  const std::string phases = c.phases;
  auto isSalt = [&](const std::string& i) { return chem.salt && i == chem.salt; };
  if (c.balances) e.add(f, {"Material_Bal", "Component_Bal", "Energy_Bal"});
  e.add(f["True_Fix"]);
  if (phases == "Vapor-Liquid" || phases == "Liquid-Only") {
    const RowFile& t = phases == "Vapor-Liquid" ? f : liquidOnlyRows();
    e.add(t, {"True_mole", "True_enth"});
    if (c.entropy) e.add(t["True_entr"]);
    for (const std::string& i : kComponents)
      e.add(t[isSalt(i) ? "True_comp_salt" : "True_comp"], bind("i", i));
  }
  if (phases == "Vapor-Only") return e;
  e.add(f, {"Mole_liq_salt", "Rig_enth_mol_liq_salt"});
  if (c.entropy) e.add(f["Rig_entr_mol_liq_salt"]);
  e.add(f, {"Rig_dens_mol_liq_salt", "Rig_dens_mas_liq_salt", "Liq_salt_comp", "Rig_dens_mas_liq"});
  e.add(f[c.equationBasis ? "QZ_Eqn35" : "Salt_Factor"]);
  for (int k : chem.salts)
    for (const std::string& i : kComponents) {
      Binding b = bind("i", i);
      b["k"] = Value{true, std::to_string(k)};
      e.add(f[isSalt(i) ? "Salt_comp_one" : "Salt_comp_zero"], b);
    }
  for (int k : chem.salts) e.add(f["Rig_dens_mas_salt"], bind("k", k));
  if (phases == "Vapor-Liquid") {
    e.add(f, {"Required_VF", "Vapor_Fraction", "Liquid_Fraction"});
    if (!c.equationBasis) e.add(f, {"Vapor_Factor", "Liquid_Factor"});
    e.add(f["Flash"]);
  }
  if (chem.salt) e.add(f["Salt_comp"], bind("c", chem.salt));
  if (!c.reactions) return e.add(f["QZ_Eqn63"]);
  for (const auto& [i, type] : chem.reactions) {
    const bool off = !c.statusOn || c.reactionOff == i;  // a dissociation ignores both
    if (type == "Dis")
      e.add(f["Dis_Rxn"], bind("c", chem.dissociating));
    else if (off)
      e.add(f["Equilibrium_off"], bind("i", i));
  }
  return chem.present ? e.add(f["Extent"]) : e;
}

// The call sites the case states, as "name identifier" in order (the procedure rows the tables do not
// print): the phase properties, each salt phase's slack and properties, the phase split, and the
// equilibria of the reactions that are on.
std::vector<std::string> expectedSites(const EflashCase& c, const ChemistryView& chem = {}) {
  std::vector<std::string> out;
  auto site = [&](const char* name, int id) { out.push_back(std::string(name) + " " + std::to_string(id)); };
  const std::string phases = c.phases;
  if (phases == "Vapor-Only") {
    site("Rig_enth_mol_vap", 205603792);
    if (c.entropy) site("Rig_entr_mol_vap", 205605808);
    site("Rig_dens_mol_vap", 205605136);
    site("Rig_molweight", 205605920);
    return out;
  }
  site("Rig_MW_liq_salt", 205605472);
  site("Rig_enth_mol_liq", 205605360);
  if (c.entropy) site("Rig_entr_mol_liq", 205599872);
  site("Rig_dens_mol_liq", 205603232);
  site("Rig_MW_liq", 205599536);
  if (phases == "Vapor-Liquid") {
    site("Rig_enth_mol_vap", 205600320);
    if (c.entropy) site("Rig_entr_mol_vap", 205599648);
    site("Rig_dens_mol_vap", 205600656);
    site("Rig_MW_vap", 205601440);
  }
  if (c.equationBasis)
    for (size_t k = 0; k < chem.salts.size(); ++k) site("QZ_Eqn36", 205611520);
  for (size_t k = 0; k < chem.salts.size(); ++k) {
    site("Rig_enth_mol_salt", 205611632);
    if (c.entropy) site("Rig_entr_mol_salt", 205606144);
    site("Rig_dens_mol_salt", c.approximate ? 205607152 : 205611968);
    site("Rig_MW_sol", 205606928);
  }
  if (phases == "Vapor-Liquid") {
    if (c.equationBasis) {
      site("LFactorEq", 205612976);
      site("VFactorEq", 205610400);
    }
    if (c.vaporization)
      site("VLE", 205612528);
    else
      site("VLE_Murphree", 205607040);
  }
  if (!c.reactions) return out;
  for (const auto& [i, type] : chem.reactions) {
    if (!c.statusOn || c.reactionOff == i) continue;
    if (type == "Equil") site("Equilibrium", 205609840);
    if (type == "Salt") site("SaltEquilibrium", 205610624);
  }
  return out;
}

// The call sites of the last statement of the equations as "name identifier", one per call.
std::vector<std::string> siteNames() {
  std::vector<std::string> out;
  for (const tekmo::Event* e : tekmo::recorder().of(tekmo::EventKind::Procedure))
    if (e->outcome == "equation" && !e->detail.empty())
      out.push_back(e->name.substr(0, e->name.find('[')) + " " + std::to_string(e->number));
  return out;
}

class EflashEquations : public EflashTest {
 protected:
  QZ_PROPS_EFLASH& stated(const EflashCase& c) {
    if (!c.statusOn) setText((*chem)->STATUS, "Off");
    if (c.reactionOff) setText(*(*chem)->RXN_STATUS.FindElement(c.reactionOff), "Off");
    flash(c.settings());
    EXPECT_EQ(lifecycleProblems, std::vector<std::string>{});
    return state();
  }
};

// Every option combination, with the chemistry or one of its reactions switched off: the plain rows
// as the tables write them, in order, with their registrations, and the call sites by name and
// identifier; the registration agrees with the emission throughout. One test per phase case, so that
// the cases run side by side.
class EflashOptionCases : public EflashEquations, public testing::WithParamInterface<const char*> {};

TEST_P(EflashOptionCases, EveryOptionCaseStatesItsRowsAndCallSitesInOrder) {
  struct Status {
    bool on;
    int reactionOff;
  };
  // Reaction 1 is an equilibrium, 2 a dissociation (which ignores its status), 3 a salt reaction.
  const Status statuses[] = {{true, 0}, {false, 0}, {true, 1}, {true, 2}, {true, 3}};
  const char* phases = GetParam();
  for (bool equationBasis : {true, false})
    for (bool vaporization : {true, false})
      for (bool approximate : {false, true})
        for (bool entropy : {false, true})
          for (bool balances : {false, true})
            for (bool reactions : {true, false})
              for (const Status& status : statuses) {
                // A reaction's own status matters only where reactions are stated.
                if (status.reactionOff && (!reactions || std::string(phases) == "Vapor-Only")) continue;
                const EflashCase c{phases,   equationBasis, vaporization, approximate,       entropy,
                                   balances, reactions,     status.on,    status.reactionOff};
                SCOPED_TRACE(c.label());
                testsupport::resetHost();
                SetUp();
                QZ_PROPS_EFLASH& f = stated(c);
                expectStated(f.Equations(), &f, {&rows(), &liquidOnlyRows()}, expectedRows(c));
                EXPECT_EQ(siteNames(), expectedSites(c));
                EXPECT_EQ(problems(), std::vector<std::string>{});
                if (HasFailure()) return;
              }
}

INSTANTIATE_TEST_SUITE_P(PhaseCases, EflashOptionCases,
                         testing::Values("Vapor-Liquid", "Liquid-Only", "Vapor-Only", "Solid-Only"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           std::string name = info.param;
                           name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                           return name;
                         });

// A flash whose CHEMISTRYNAME names no chemistry (one the flowsheet lacks, or none): it states what
// needs no chemistry, every sum over the salt reactions empty and no extent, with the cross-check
// clean; a name the flowsheet lacks is one error, no name none.
TEST_F(EflashEquations, WithoutAChemistryTheFlashStatesWhatNeedsNone) {
  for (const char* name : {"NOPE", ""})
    for (const char* phases : {"Liquid-Only", "Solid-Only", "Vapor-Liquid"})
      for (bool equationBasis : {true, false}) {
        const EflashCase c{phases, equationBasis};
        SCOPED_TRACE(std::string("\"") + name + "\" " + c.label());
        testsupport::resetHost();
        SetUp();
        flash(c.settings(), name);
        const std::vector<std::string> unknown = {
            std::string("CHEMISTRYNAME: the flowsheet has no global structure \"") + name +
            "\"; the structures it takes: \"EC\" "};
        EXPECT_EQ(lifecycleProblems, *name ? unknown : std::vector<std::string>{});
        QZ_PROPS_EFLASH& f = state();
        expectStated(f.Equations(), &f, {&rows(), &liquidOnlyRows()}, expectedRows(c, none()));
        EXPECT_EQ(siteNames(), expectedSites(c, none()));
        EXPECT_EQ(problems(), std::vector<std::string>{});  // nothing recorded again
        if (HasFailure()) return;
      }
  // The last case by name (no name, Vapor-Liquid, smoothed): 21 equations and 3 per component.
  const std::vector<std::string> stated = names();
  std::vector<std::string> expected = {"True_Fix", "True_mole", "True_enth"};
  expected.insert(expected.end(), kComponents.size(), "True_comp");
  for (const char* n : {"Mole_liq_salt", "Rig_enth_mol_liq_salt", "Rig_dens_mol_liq_salt",
                        "Rig_dens_mas_liq_salt", "Rig_MW_liq_salt[1]"})
    expected.push_back(n);
  expected.insert(expected.end(), kComponents.size(), "Liq_salt_comp");
  for (const char* n : {"Rig_enth_mol_liq[1]", "Rig_dens_mol_liq[1]", "Rig_dens_mas_liq", "Rig_MW_liq[1]",
                        "Rig_enth_mol_vap[1]", "Rig_dens_mol_vap[1]", "Rig_MW_vap[1]", "Required_VF",
                        "Vapor_Fraction", "Liquid_Fraction", "Vapor_Factor", "Liquid_Factor", "Flash"})
    expected.push_back(n);
  for (size_t k = 1; k <= kComponents.size(); ++k) expected.push_back("VLE[1_" + std::to_string(k) + "]");
  EXPECT_EQ(stated, expected);
}

// A chemistry with an equilibrium and a dissociation and no salt reaction: no salt phase, every sum
// over the salt reactions empty (nothing registered for it), the equilibrium called and the extents
// summed over the reactions each component takes part in.
TEST_F(EflashEquations, AChemistryWithoutASaltReaction) {
  for (bool equationBasis : {true, false})
    for (bool entropy : {false, true}) {
      const EflashCase c{"Vapor-Liquid", equationBasis, true, false, entropy};
      SCOPED_TRACE(c.label());
      testsupport::resetHost();
      PropertiesTest::SetUp();
      chemistry(kFlashList, {{"H", "Ion"}, {"OH", "Ion"}, {"CA", "Ion"}, {"CL", "Ion"}, {"HCL", "Dis"}},
                {{1, "Equil", {{"W", -1}}, {{"H", 1}, {"OH", 1}}},
                 {2, "Dis", {{"HCL", -1}}, {{"H", 1}, {"CL", 1}}}});
      publish("NS");
      flash(c.settings(), "NS");
      EXPECT_EQ(lifecycleProblems, std::vector<std::string>{});
      QZ_PROPS_EFLASH& f = state();
      EXPECT_EQ(f.NSRXN.fv().Describe(), "{}");
      expectStated(f.Equations(), &f, {&rows(), &liquidOnlyRows()}, expectedRows(c, kNoSalt));
      EXPECT_EQ(siteNames(), expectedSites(c, kNoSalt));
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
