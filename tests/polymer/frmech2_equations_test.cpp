// The mechanism's concentrations, component rates, rate constants, polymer rate, radical balance,
// bulk moments and mass rates, held against their rows (copied as test data) for cases of a reactor
// with free-radical kinetics; the counts of the rate-constant forms; the choices the options and
// values make; residuals at hand-computed points.
#include <cmath>

#include "host/evaluate.h"
#include "host/print.h"
#include "tests/polymer/frmech2_rows.h"

namespace {

using frmech2::Case;
using frmech2::MechanismEquationsTest;
using frmech2::Names;

// One initiator, INIT-DEC alone, a component list of that initiator: the equations without a loop
// over monomers.
TEST_F(MechanismEquationsTest, OneInitiatorDecomposing) {
  Case c;
  c.components = {"INI"};
  c.polymer = {};
  c.monomers = {};
  c.polyAtt = {"ZMOM", "SFLOW"};
  c.reactions = {{"INIT-DEC", "Yes"}};
  // The product takes the polymer, and no polymer is named: one line, the rows stated all the same.
  const Names problems = expectCase(c, false, 1);
  for (const std::string& p : problems) EXPECT_EQ(p.rfind("error in POLYMER: ", 0), 0u) << p;
  EXPECT_EQ(names(), (Names{"QZ_Eqn1", "QZ_Eqn3", "QZ_Eqn5", "QZ_Eqn40", "QZ_Eqn41", "QZ_Eqn43", "QZ_Eqn54",
                            "QZ_Eqn56", "QZ_Eqn61", "QZ_Eqn68", "QZ_Eqn74"}));
}

TEST_F(MechanismEquationsTest, PropagationAndCombinationWithTwoMonomers) {
  Case c;
  c.reactions = {{"INIT-DEC", "Yes"}, {"PROPAGATION", "Yes"}, {"TERM-COMB", "Yes"}};
  expectCase(c);
}

// Every type in use, one component per role (the catalyst in no other role gets a zero rate).
TEST_F(MechanismEquationsTest, EveryTypeInUse) {
  Case c;
  c.components = {"INI", "CO", "M1", "M2", "AG", "INH", "SOL", "CAT", "POL", "N2"};
  c.coinitiators = {"CO"};
  c.agents = {"AG"};
  c.inhibitors = {"INH"};
  c.solvents = {"SOL"};
  c.catalysts = {"CAT"};
  c.specialMonomers = {"M2"};
  c.polyAtt = {"ZMOM", "SFLOW", "SMOM", "TMOM"};
  c.reactions.clear();
  for (const char* key :
       {"B-SCISSION", "CHAIN-INI", "CHAT-AGENT", "CHAT-MON", "CHAT-POL", "CHAT-SOL", "INHIBITION", "INIT-CAT",
        "INIT-DEC", "INIT-SP", "PROPAGATION", "SC-BRANCH", "TERM-COMB", "TERM-DIS"})
    c.reactions[key] = "Yes";
  c.structureValues = {{"A_SI(\"M2\")", "0.5"}};
  expectCase(c, true);
  EXPECT_EQ(count("QZ_Eqn2"), 2u);  // CAT and N2
}

// Hidden types state their zero forms in the full forms' places; "No" leaves the role rates alone.
TEST_F(MechanismEquationsTest, HiddenAndSwitchedOffTypes) {
  Case c;
  c.components = {"INI", "CO", "M1", "M2", "AG", "INH", "SOL", "POL"};
  c.coinitiators = {"CO"};
  c.agents = {"AG"};
  c.inhibitors = {"INH"};
  c.solvents = {"SOL"};
  c.specialMonomers = {"M1"};
  c.reactions = {{"INIT-DEC", "hide"},   {"INIT-SP", "HIDE"},   {"PROPAGATION", "Hide"},
                 {"CHAT-AGENT", "Hide"}, {"INHIBITION", "Yes"}, {"TERM-COMB", "Hide"},
                 {"CHAT-POL", "Hide"},   {"CHAT-SOL", "Hide"},  {"B-SCISSION", "Hide"},
                 {"SC-BRANCH", "Hide"},  {"CHAIN-INI", "Hide"}, {"CHAT-MON", "Hide"}};
  expectCase(c);
  // Hiding transfer to agent leaves inhibition as its own option says.
  EXPECT_EQ(count("QZ_Eqn21"), 2u);
  EXPECT_EQ(count("QZ_Eqn22"), 1u);
  for (auto& [key, option] : c.reactions) option = "No";
  expectCase(c);
  EXPECT_EQ(
      names(),
      (Names{"QZ_Eqn1",  "QZ_Eqn1",  "QZ_Eqn1",  "QZ_Eqn1",  "QZ_Eqn1",  "QZ_Eqn1",  "QZ_Eqn1",  "QZ_Eqn1",
             "QZ_Eqn3",  "QZ_Eqn7",  "QZ_Eqn16", "QZ_Eqn23", "QZ_Eqn32", "QZ_Eqn39", "QZ_Eqn39", "QZ_Eqn40",
             "QZ_Eqn41", "QZ_Eqn42", "QZ_Eqn43", "QZ_Eqn44", "QZ_Eqn44", "QZ_Eqn54", "QZ_Eqn55", "QZ_Eqn55",
             "QZ_Eqn56", "QZ_Eqn57", "QZ_Eqn57", "QZ_Eqn61", "QZ_Eqn62", "QZ_Eqn62", "QZ_Eqn64", "QZ_Eqn64",
             "QZ_Eqn68", "QZ_Eqn69", "QZ_Eqn69", "QZ_Eqn70", "QZ_Eqn74", "QZ_Eqn74", "QZ_Eqn74", "QZ_Eqn74",
             "QZ_Eqn74", "QZ_Eqn74", "QZ_Eqn74", "QZ_Eqn74"}));
}

// Inhibition hidden: its rate constants and the inhibitor's rate are zero, whatever transfer to agent says.
TEST_F(MechanismEquationsTest, HiddenInhibition) {
  Case c;
  c.components = {"M1", "M2", "INH", "POL"};
  c.initiators = {};
  c.inhibitors = {"INH"};
  c.reactions = {{"INHIBITION", "Hide"}, {"CHAT-AGENT", "Yes"}};
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn19"), 2u);
  EXPECT_EQ(count("QZ_Eqn20"), 1u);
}

// One monomer with transfer to polymer: its segment fraction is 1; the segment read is its own.
TEST_F(MechanismEquationsTest, OneMonomerWithTransferToPolymer) {
  Case c;
  c.components = {"INI", "M1", "POL"};
  c.monomers = {"M1"};
  c.polyAtt = {"ZMOM", "SFLOW", "TMOM"};
  c.reactions = {{"CHAT-POL", "Yes"}};
  expectCase(c);
  EXPECT_EQ(count("QZ_Eqn49"), 1u);
  c.segmentPrefix = "S";
  EXPECT_EQ(run(c), Names{});
  EXPECT_NE(tekmo::printStated(first("QZ_Eqn40"), mechanism).find("^RSEG(\"SM1\", \"SFLOW\")"),
            std::string::npos);
  EXPECT_NE(tekmo::printStated(first("QZ_Eqn45"), mechanism).find("^POLSEG(\"SM1\", \"SFLOW\")"),
            std::string::npos);
}

}  // namespace

namespace {

using frmech2::census;
using frmech2::setValue;

// The three full shapes and the zero form, counted; each full form's residual at its law's value.
TEST_F(MechanismEquationsTest, ShapesAndTheArrheniusLaw) {
  Case c;
  c.components = {"INI", "M1", "INH", "CAT", "POL"};
  c.monomers = {"M1"};
  c.inhibitors = {"INH"};
  c.catalysts = {"CAT"};
  c.reactions = {{"PROPAGATION", "Yes"}, {"INIT-CAT", "Yes"}, {"INHIBITION", "Yes"}, {"B-SCISSION", "Hide"}};
  EXPECT_EQ(run(c), Names{});
  EXPECT_EQ(census(first("QZ_Eqn13")), (std::vector<int>{15, 3, 2, 9}));
  EXPECT_EQ(census(first("QZ_Eqn29")), (std::vector<int>{14, 1, 3, 9}));
  EXPECT_EQ(census(first("QZ_Eqn21")), (std::vector<int>{14, 3, 2, 8}));
  EXPECT_EQ(census(first("QZ_Eqn35")), (std::vector<int>{1, 0, 0, 1}));

  QZ_FRGLOBAL2* fr = mechanism->FR.Structure();
  ASSERT_NE(fr, nullptr);
  QZ_FREERADICAL2* model = holder();
  ASSERT_NE(model, nullptr);
  setValue(fr->K0_CP.Find("CP", "M1", "M1"), 2);
  setValue(fr->AE_CP.Find("CP", "M1", "M1"), 0.03);
  setValue(fr->AV_CP.Find("CP", "M1", "M1"), 0);
  setValue(fr->TR_CP.Find("CP", "M1", "M1"), 350);
  setValue(model->P.ExternalLink(), 1);
  setValue(model->GF.Find(0), 1);
  size_t at = 0;
  while (equations().equations()[at].name != "QZ_Eqn13") ++at;
  for (auto [tk, k] : {std::pair{350.0, 7200.0}, std::pair{300.0, 1291.610021434246}}) {
    setValue(&model->TK, tk);
    setValue(mechanism->K_CP.Find("CP", "M1", "M1"), k);
    const tekmo::Evaluation r = tekmo::residualOf(equations(), at);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_NEAR(r.value, 0.0, 1e-15) << tk;
  }
}

// A consumption rate scales both sides by 10000.0, the right one by the double −10000.0.
TEST_F(MechanismEquationsTest, ConsumptionResidual) {
  Case c;
  c.components = {"INI", "M1", "M2", "POL"};
  c.reactions = {{"INIT-DEC", "Yes"}};
  EXPECT_EQ(run(c), Names{});
  QZ_FREERADICAL2* model = holder();
  ASSERT_NE(model, nullptr);
  setValue(mechanism->K_ID.Find("ID", "INI"), 3);
  setValue(mechanism->CONC.Find("INI"), 2);  // S = 6
  size_t at = 0;
  while (equations().equations()[at].name != "QZ_Eqn3") ++at;
  for (auto [rate, residual] : {std::pair{-6.0, 0.0}, std::pair{6.0, 120000.0}}) {
    setValue(model->RATES.Find("INI"), rate);
    const tekmo::Evaluation r = tekmo::residualOf(equations(), at);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_DOUBLE_EQ(r.value, residual) << rate;
  }
}

// The exponent sum against RMIN: above gives the consumption, equal, not a number or no monomer of
// special initiation the zero rate.
TEST_F(MechanismEquationsTest, CoinitiatorExponents) {
  struct Row {
    const char* what;
    Names special;
    const char* exponent;
    const char* stated;
  };
  const Row rows[] = {{"above", {"M1"}, "2e-05", "QZ_Eqn6"},
                      {"equal", {"M1"}, "1e-05", "QZ_Eqn7"},
                      {"not a number", {"M1"}, "1", "QZ_Eqn7"},
                      {"no monomer", {}, nullptr, "QZ_Eqn7"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    Case c;
    c.components = {"CO", "M1", "M2", "POL"};
    c.initiators = {};
    c.coinitiators = {"CO"};
    c.specialMonomers = row.special;
    c.reactions = {{"INIT-SP", "Yes"}};
    if (row.exponent) c.structureValues = {{"A_SI(\"M1\")", row.exponent}};
    EXPECT_EQ(run(c), Names{});
    if (std::string(row.what) == "not a number") {
      mechanism->FR.Structure()->A_SI.Find("M1")->SetCurrentValue(std::nan(""));
      Names problems;
      tekmo::stateEquations(*mechanism, problems);
      EXPECT_EQ(problems, Names{});
    }
    EXPECT_EQ(count(row.stated), 1u);
    EXPECT_EQ(count("QZ_Eqn6") + count("QZ_Eqn7"), 1u);
  }
}

// The gel factor is the one the GEL parameter numbers when the equation is stated; a number without
// a factor is refused before the run, naming the parameter and NGEL.
TEST_F(MechanismEquationsTest, GelFactorByNumber) {
  Case c;
  c.monomers = {"M1"};
  c.components = {"INI", "M1", "POL"};
  c.reactions = {{"PROPAGATION", "Yes"}};
  c.structureValues = {{"NGEL", "2"}, {"GEL_CP(\"CP\", \"M1\", \"M1\")", "2"}};
  EXPECT_EQ(run(c), Names{});
  EXPECT_NE(tekmo::printStated(first("QZ_Eqn13"), mechanism).find("^FR(1).GF(2)"), std::string::npos);
  c.structureValues = {{"NGEL", "2"}, {"GEL_CP(\"CP\", \"M1\", \"M1\")", "5"}};
  session = std::make_unique<tekmo::Session>(frmech2::library());
  std::string why;
  ASSERT_TRUE(session->create("VORTA3", &why)) << why;
  EXPECT_FALSE(session->apply(settingsOf(c), &why));
  EXPECT_NE(why.find("GEL_CP(\"CP\", \"M1\", \"M1\"): 5 names no gel-effect correlation: NGEL counts 2"),
            std::string::npos)
      << why;
}

}  // namespace
