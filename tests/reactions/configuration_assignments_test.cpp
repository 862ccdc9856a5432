// The reaction configuration's assignments and those of its class and reaction unions, held against
// their rows (tests/data/reaction_*_statements.tsv) over the cases that tell them apart. A case runs
// as the host runs a tree: the configuration before its unions, each with its own a.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/run/driver.h"
#include "models/reactions/configuration/kobrxncfg.h"
#include "tests/reactions/kinetics_fixture.h"
#include "tests/support/statement_rows.h"

namespace {

using namespace kinetics;
using testsupport::setText;

// An element the case needs; a test fails, rather than crashes, when it is missing.
template <class E>
E& present(E* element) {
  if (!element) throw std::runtime_error("an element the case needs is missing");
  return *element;
}

class ConfigurationAssignments : public KineticsTest {
 protected:
  void SetUp() override {
    KineticsTest::SetUp();
    cfg = new QZ_KOBRXNCFG(true, nullptr);
    cfg->AddRef();
  }
  void TearDown() override {
    cfg->Release();
    KineticsTest::TearDown();
  }

  // One ExecuteAssignments of a fresh object, as the host calls it.
  template <class T>
  void runOnce(T& object) {
    object.SetDims();
    tekmo::recorder().clear();
    tekmo::Recorder::Scope scope("ExecuteAssignments", &object);
    object.ExecuteAssignments(100, 0);
  }

  // The host's rounds until nothing changes; then one more, recorded.
  void settle() {
    std::vector<std::string> problems;
    tekmo::prepare(*cfg, problems);
    EXPECT_EQ(problems, std::vector<std::string>{});
  }
  void recordOnePass() {
    tekmo::recorder().clear();
    std::vector<std::string> problems;
    EXPECT_EQ(tekmo::prepare(*cfg, problems), 1);
  }

  // What the statements of object recorded: of its own type (level 0) or its base's (level 1, whose
  // values carry a one less), and every missing element met while it ran. Names relative to object.
  static std::vector<std::string> recorded(const QZ_ModelType& object, int level = 0) {
    return testsupport::recordedBy(object, level);
  }
  // Only the lines of the statements first to last (and the missing elements).
  static std::vector<std::string> only(const std::vector<std::string>& lines, int first, int last) {
    std::vector<std::string> out;
    for (const std::string& line : lines) {
      const int n = std::atoi(line.c_str());
      if (n == 0 || (first <= n && n <= last)) out.push_back(line);
    }
    return out;
  }
  static std::vector<std::string> rows(const char* file, const std::vector<std::string>& reached) {
    return testsupport::reachedLines(testsupport::statementRows(file), reached);
  }

  // R1 (class 1) and R2 (class 2) in that order, each of sub-class 1.
  void twoReactions(const char* class1, const char* class2) {
    setText(cfg->RXNSET, R"(R1"R2")");
    setText(cfg->NCLS, "2");
    settle();
    setText(present(cfg->RXNLIST.FindElement(1)), "R1");
    setText(present(cfg->RXNLIST.FindElement(2)), "R2");
    setText(present(cfg->ACTIVECLS.FindElement(1)), class1);
    setText(present(cfg->ACTIVECLS.FindElement(2)), class2);
    for (const char* r : {"R1", "R2"}) setText(present(cfg->RXNCLS.FindElement(r, 2)), "1");
    setText(present(cfg->RXNCLS.FindElement("R1", 1)), "1");
    setText(present(cfg->RXNCLS.FindElement("R2", 1)), "2");
    settle();
  }
  QZ_KOBRXNPARAMUNION& reaction(const char* r) { return present(cfg->RXNPARAM.FindElement(r)); }

  QZ_KOBRXNCFG* cfg = nullptr;
};

TEST_F(ConfigurationAssignments, TheBaseDerivesItsCountsAndSetsAndFillsItsIndexSetsInBothPasses) {
  const char* file = "reaction_basecfg_statements.tsv";
  // New: the counts are 0, so every count set is empty, and with no activity class 11 and 12 make none.
  runOnce(*cfg);
  EXPECT_EQ(recorded(*cfg, 1), rows(file, {"1 = set {}", "2 = set {}", "3", "4 = set {}", "5", "6",
                                           "7 = set {}", "8 = set {}", "9 = integer 0", "10 = set {}",
                                           "13-16", "1 = set {}", "2 = set {}", "3", "4 = set {}", "5"}));
  // Three reactions in a first run: the first pass sees NRXN 0, the second the 3 that 9 assigned.
  cfg->Release();
  cfg = new QZ_KOBRXNCFG(true, nullptr);
  cfg->AddRef();
  setText(cfg->RXNSET, R"(R1"R2"R3")");
  setText(cfg->RXNACTDEF, R"(X"Y")");
  setText(cfg->NCLS, "2");
  runOnce(*cfg);
  EXPECT_EQ(recorded(*cfg, 1), rows(file, {"1 = set {}",
                                           "2 = set {1, 2}",
                                           "3",
                                           "4 = set {}",
                                           "5",
                                           "6",
                                           "7 = set {1, 2}",
                                           "8 = set {}",
                                           "9 = integer 3",
                                           "10 = set {1, 2, 3}",
                                           "11 \"X\"",
                                           "11 \"Y\"",
                                           "12 \"X\"",
                                           "12 \"Y\"",
                                           "13-16",
                                           "1 = set {1, 2, 3}",
                                           "2 = set {1, 2}",
                                           "3",
                                           "4 = set {}",
                                           "5"}));
  EXPECT_STREQ(cfg->POWMETHOD.fv().String(), "Standard");
}

TEST_F(ConfigurationAssignments, ClassesReactionsComponentsPhasesAndReverseExponents) {
  const char* file = "reaction_cfg_statements.tsv";
  setText(cfg->ComponentList, R"(A"B"C"D")");
  setText(cfg->RXNSET, R"(R1"R2"R3")");
  setText(cfg->NCLS, "2");
  settle();
  const char* list[] = {"R1", "R2", "R3"};
  for (int i = 1; i <= 3; ++i) setText(present(cfg->RXNLIST.FindElement(i)), list[i - 1]);
  setText(present(cfg->ACTIVECLS.FindElement(1)), "PowerLaw");
  setText(present(cfg->ACTIVECLS.FindElement(2)), "LHHW");
  for (const char* r : list) setText(present(cfg->RXNCLS.FindElement(r, 1)), "1");
  for (const char* r : list) setText(present(cfg->RXNCLS.FindElement(r, 2)), "1");
  setText(present(cfg->RXNCLS.FindElement("R2", 1)), "2");
  // R1: A + B -> C, reversible with automatic reverse parameters, driving force A and B, the reverse
  // one over A, B, C and D. R2: D -> (nothing) with LHHW terms {A} and {B, C}. R3 in the vapour.
  QZ_KOBRXNPARAMUNION& r1 = reaction("R1");
  setText(r1.REACTANTS, R"(A"B")");
  setText(r1.PRODUCTS, R"(C")");
  setText(r1.ACTIVECOMPS, R"(A"B")");
  setText(r1.ACTIVECOMPSREV, R"(A"B"C"D")");
  setText(r1.REVERSIBLE, "Yes");
  setText(reaction("R2").REACTANTS, R"(D")");
  for (const char* r : {"R1", "R2"}) setText(reaction(r).PHASE, "Liquid");
  setText(reaction("R3").PHASE, "Vapor");
  settle();
  QZ_LHHWRXNPARAM& lhhw = present(reaction("R2").LHHW.FindElement(1));
  setText(lhhw.ADSTERMSET, R"(1"2")");
  settle();
  setText(present(lhhw.ADSPARAM.FindElement(1)).ACTIVECOMPS, R"(A")");
  setText(present(lhhw.ADSPARAM.FindElement(2)).ACTIVECOMPS, R"(B"C")");
  for (const auto& [x, nu] : {std::pair{"A", "-1"}, std::pair{"B", "-1"}, std::pair{"C", "1"}}) {
    QZ_CSTOICHPARAM& s = present(cfg->CSTOICH.FindElement("Liquid", x));
    setText(s.ACTIVERXN, R"(R1")");
    settle();
    setText(present(s.COEF.FindElement("R1")), nu);
  }
  recordOnePass();
  EXPECT_EQ(
      recorded(*cfg),
      rows(file,
           {"1", "2 1 = string \"PowerLaw\"", "2 2 = string \"LHHW\"", "3 \"R1\" = string \"PowerLaw\"",
            "4 \"R1\" = integer 1", "3 \"R2\" = string \"LHHW\"", "4 \"R2\" = integer 1",
            "3 \"R3\" = string \"PowerLaw\"", "4 \"R3\" = integer 1",
            "7 \"R1\" = set {\"A\", \"B\", \"C\", \"D\"}", "5 \"R2\" = set {\"D\", \"A\", \"B\", \"C\"}",
            "7 \"R3\" = set {}", "8 = set {\"Liquid\", \"Vapor\"}", "9 \"R1\" \"A\" = real 0",
            "9 \"R1\" \"B\" = real 0", "10 \"R1\" \"C\" = real 1", "12 \"R1\" \"D\""}));
  // The configuration's 1 stands over the 0 that the union's own row 28 gave (the container's a).
  EXPECT_EQ(present(r1.EXPONENTREV.FindElement("C")).fv().Real(), 1.0);
  EXPECT_EQ(only(recorded(r1), 28, 28).size(), 4u);

  // A reaction that fails one of the three tests keeps its reverse exponents.
  for (const auto& [option, value] :
       {std::pair{"REVERSIBLE", "No"}, std::pair{"REVPARAMCALC", "User-Specified"},
        std::pair{"RXNCLASS", "Equil"}}) {
    SCOPED_TRACE(option);
    setText(r1.REVERSIBLE, "Yes");
    setText(r1.REVPARAMCALC, "Automatic");
    setText(present(cfg->ACTIVECLS.FindElement(1)), "PowerLaw");
    if (std::string(option) == "RXNCLASS")
      setText(present(cfg->ACTIVECLS.FindElement(1)), value);
    else
      setText(*dynamic_cast<QZ_VarParamProp*>(r1.FindRegistered(option)), value);
    settle();
    recordOnePass();
    EXPECT_EQ(only(recorded(*cfg), 9, 12), std::vector<std::string>{});
  }
}

TEST_F(ConfigurationAssignments, NoReactionsGiveNoPhases) {
  runOnce(*cfg);
  EXPECT_EQ(recorded(*cfg), rows("reaction_cfg_statements.tsv", {"1", "8 = set {}"}));
}

TEST_F(ConfigurationAssignments, TheClassUnionHoldsOneSubClassOrTheEquilibriumParameters) {
  const char* file = "reaction_clsunion_statements.tsv";
  struct Case {
    const char* rxnClass;
    const char* nsubcls;  // the user's, or none
    std::vector<std::string> first, again;
    int glhhw, equil;
  };
  const Case cases[] = {
      // New: NSUBCLS is 0 in the first pass and 1 in the second.
      {"glhhw",
       nullptr,
       {"1 = set {}", "2 = set {}", "3-5", "1 = set {1}", "2 = set {}"},
       {"1 = set {1}", "2 = set {}", "3-5", "1 = set {1}", "2 = set {}"},
       1,
       0},
      {"Equil",
       nullptr,
       {"1 = set {}", "2 = set {1}", "3-5", "1 = set {}", "2 = set {1}"},
       {"1 = set {}", "2 = set {1}", "3-5", "1 = set {}", "2 = set {1}"},
       0,
       1},
      {"PowerLaw",
       nullptr,
       {"1 = set {}", "2 = set {}", "3-5", "1 = set {}", "2 = set {}"},
       {"1 = set {}", "2 = set {}", "3-5", "1 = set {}", "2 = set {}"},
       0,
       0},
      // A user's count stands over the 1 of statement 3.
      {"GLHHW",
       "3",
       {"1 = set {1, 2, 3}", "2 = set {}", "3-5", "1 = set {1, 2, 3}", "2 = set {}"},
       {"1 = set {1, 2, 3}", "2 = set {}", "3-5", "1 = set {1, 2, 3}", "2 = set {}"},
       3,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rxnClass);
    auto* u = new QZ_KOBCLSPARAMUNION(true, nullptr);
    u->AddRef();
    setText(u->RXNCLASS, c.rxnClass);
    if (c.nsubcls) setText(u->NSUBCLS, c.nsubcls);
    runOnce(*u);
    EXPECT_EQ(recorded(*u), rows(file, c.first));
    runOnce(*u);
    EXPECT_EQ(recorded(*u), rows(file, c.again));
    u->SetDims();
    EXPECT_EQ(u->GLHHW.Entries().size(), static_cast<size_t>(c.glhhw));
    EXPECT_EQ(u->EQUIL.Entries().size(), static_cast<size_t>(c.equil));
    if (!c.nsubcls) {
      EXPECT_EQ(u->NSUBCLS.fv().Integer(), 1);
      EXPECT_EQ(u->NSUBCLS.LOWER.fv().Integer(), 1);
      EXPECT_EQ(u->NSUBCLS.UPPER.fv().Integer(), 1);
    }
    EXPECT_EQ(problems(), std::vector<std::string>{});
    u->Release();
  }
}

// The eight index sets by class, REVERSIBLE, REVPARAMCALC, KEQMETHOD and the configuration's
// PROPOPTION, read through the union's external reference; the tests stop once decided.
TEST_F(ConfigurationAssignments, TheReactionUnionsSetsFollowItsOptionsAndTheConfigurations) {
  const char* file = "reaction_rxnunion_statements.tsv";
  setText(cfg->RXNSET, R"(R1")");
  setText(cfg->NCLS, "1");
  // The first run of a new union sees REVERSIBLE's default "Yes"; 9 makes it "No" for the second pass.
  settle();
  QZ_KOBRXNPARAMUNION& r1 = reaction("R1");
  std::vector<std::string> first = only(recorded(r1), 1, 8);
  first.erase(std::remove_if(first.begin(), first.end(), [](const std::string& l) { return l[0] == 'm'; }),
              first.end());
  first.resize(std::min<size_t>(first.size(), 16));
  EXPECT_EQ(first, rows(file, {"1 = set {1}", "2", "3 = set {1}", "4 = set {1}", "5 = set {}", "6 = set {}",
                               "7 = set {}", "8 = set {}", "1 = set {}", "2", "3 = set {}", "4 = set {1}",
                               "5 = set {}", "6 = set {}", "7 = set {}", "8 = set {}"}));
  setText(present(cfg->RXNLIST.FindElement(1)), "R1");
  setText(present(cfg->RXNCLS.FindElement("R1", 1)), "1");
  setText(present(cfg->RXNCLS.FindElement("R1", 2)), "1");

  struct Case {
    const char *rxnClass, *reversible, *revParamCalc, *keqMethod, *propOption;
    const char *keqcoef, *dteq;
  };
  const Case cases[] = {
      {"PowerLaw", "No", "Automatic", "Correlation", "Rigorous", "{}", "{}"},
      {"PowerLaw", "Yes", "Automatic", "Correlation", "Rigorous", "{1}", "{1}"},
      {"PowerLaw", "Yes", "Automatic", "Rigorous", "Rigorous", "{}", "{1}"},
      {"PowerLaw", "Yes", "Automatic", "Rigorous", "Simple", "{1}", "{1}"},
      {"PowerLaw", "Yes", "User-Specified", "Correlation", "Simple", "{}", "{}"},
      {"Equil", "No", "Automatic", "Rigorous", "Rigorous", "{}", "{1}"},
      {"Equil", "No", "User-Specified", "Correlation", "Rigorous", "{1}", "{1}"},
      {"LHHW", "Yes", "Automatic", "Rigorous", "Simple", "{1}", "{1}"},
      {"GLHHW", "No", "Automatic", "Correlation", "Simple", "{}", "{}"},
      {"Custom", "Yes", "Automatic", "Correlation", "Rigorous", "{1}", "{1}"},
  };
  const char* kinds[] = {"PowerLaw", "LHHW", "GLHHW", "Equil", "Custom"};
  for (const Case& c : cases) {
    const std::string what = std::string(c.rxnClass) + " " + c.reversible + " " + c.revParamCalc + " " +
                             c.keqMethod + " " + c.propOption;
    SCOPED_TRACE(what);
    setText(present(cfg->ACTIVECLS.FindElement(1)), c.rxnClass);
    setText(r1.REVERSIBLE, c.reversible);
    setText(r1.REVPARAMCALC, c.revParamCalc);
    setText(r1.KEQMETHOD, c.keqMethod);
    setText(cfg->PROPOPTION, c.propOption);
    settle();
    recordOnePass();
    std::vector<std::string> sets = {std::string("1 = set ") + c.keqcoef, "2",
                                     std::string("3 = set ") + c.dteq};
    for (int k = 0; k < 5; ++k)
      sets.push_back(std::to_string(4 + k) + " = set " +
                     (c.rxnClass == std::string(kinds[k]) ? "{1}" : "{}"));
    std::vector<std::string> both = sets;
    both.insert(both.end(), sets.begin(), sets.end());
    EXPECT_EQ(only(recorded(r1), 1, 8), rows(file, both));
    // Rows 31-36 walk the same tests and reach the elements the sets made.
    std::vector<std::string> walked;
    if (std::string(c.keqcoef) == "{1}")
      for (int row = 31; row <= 34; ++row)
        for (int j = 1; j <= 4; ++j) walked.push_back(std::to_string(row) + " 1 " + std::to_string(j));
    if (std::string(c.dteq) == "{1}") walked.insert(walked.end(), {"35 1", "36 1"});
    EXPECT_EQ(only(recorded(r1), 31, 36), rows(file, walked));
    EXPECT_EQ(problems(), std::vector<std::string>{});
  }
}

TEST_F(ConfigurationAssignments, TheReactionUnionsStartingValues) {
  const char* file = "reaction_rxnunion_statements.tsv";
  setText(cfg->ComponentList, R"(A"B"C")");
  setText(cfg->RXNSET, R"(R1")");
  setText(cfg->NCLS, "1");
  settle();
  setText(present(cfg->RXNLIST.FindElement(1)), "R1");
  setText(present(cfg->RXNCLS.FindElement("R1", 1)), "1");
  // "User-Specified": 26 joins reactants, products and driving force (A once), and 27-30 reach the
  // elements 26 has just made, without a miss.
  QZ_KOBRXNPARAMUNION& r1 = reaction("R1");
  setText(r1.REVERSIBLE, "Yes");
  setText(r1.REVPARAMCALC, "User-Specified");
  setText(r1.REACTANTS, R"(A")");
  setText(r1.PRODUCTS, R"(B")");
  setText(r1.ACTIVECOMPS, R"(A"C")");
  setText(r1.PHASE, "Liquid2");
  tekmo::recorder().clear();
  settle();
  recordOnePass();
  EXPECT_EQ(only(recorded(r1), 9, 78),
            rows(file, {"9-21",     "22 \"A\"", "22 \"C\"", "23 \"A\"", "23 \"C\"",
                        "24 \"A\"", "24 \"C\"", "25 \"A\"", "25 \"C\"", "26 = set {\"A\", \"B\", \"C\"}",
                        "27 \"A\"", "27 \"B\"", "27 \"C\"", "28 \"A\"", "28 \"B\"",
                        "28 \"C\"", "29 \"A\"", "29 \"B\"", "29 \"C\"", "30 \"A\"",
                        "30 \"B\"", "30 \"C\"", "37-42",    "44-49",    "57-58"}));
  EXPECT_EQ(problems(), std::vector<std::string>{});
}

// The unit factors: the chain of the rate basis, then that of the pressure unit under partial
// pressures only; the first unit that equals the option decides, without regard to case.
TEST_F(ConfigurationAssignments, TheUnitFactors) {
  const char* file = "reaction_rxnunion_statements.tsv";
  setText(cfg->RXNSET, R"(R1")");
  settle();
  QZ_KOBRXNPARAMUNION& r1 = reaction("R1");
  struct Case {
    const char *rbasis, *vol, *catwt, *cbasis, *presunit;
    std::vector<std::string> reached;
  };
  const char* pressures[] = {"N/sqm", "psi", "atm",      "lbf/sqft", "bar",  "torr", "in-water", "kg/sqcm",
                             "mmHg",  "kPa", "mm-water", "mbar",     "psig", "atmg", "barg",     "kg/sqcmg"};
  const char* volumes[] = {"kmol/cum-s", "lbmol/cuft-hr", "kmol/cum-hr", "mol/cc-s"};
  const char* weights[] = {"kmol/kg-s", "lbmol/lb-hr", "kmol/kg-hr", "mol/gm-s"};
  std::vector<Case> cases;
  for (int n = 0; n < 4; ++n) {
    cases.push_back(
        {"Reac-Vol", volumes[n], "mol/gm-s", "Molarity", "barg", {"47-48", std::to_string(49 + n), "57-58"}});
    // The weight basis ignores the volume unit.
    cases.push_back(
        {"Cat-Wt", "mol/cc-s", weights[n], "Molarity", "N/sqm", {"47-48", std::to_string(53 + n), "57-58"}});
  }
  cases.push_back({"Reac-Vol", "KMOL/CUM-HR", "kmol/kg-s", "Molarity", "N/sqm", {"47-48", "51", "57-58"}});
  int row = 59;
  for (const char* unit : pressures) {
    const bool gauge = row >= 71;
    Case c{"Reac-Vol", "kmol/cum-s", "kmol/kg-s", "Partial pressure", unit, {"47-49", "57-58"}};
    c.reached.push_back(gauge ? std::to_string(row) + "-" + std::to_string(row + 1) : std::to_string(row));
    cases.push_back(c);
    row += gauge ? 2 : 1;
  }
  // Under another concentration basis the pressure unit plays no part.
  cases.push_back({"Reac-Vol", "kmol/cum-s", "kmol/kg-s", "Mole fraction", "barg", {"47-49", "57-58"}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.rbasis) + " " + c.vol + " " + c.catwt + " " + c.cbasis + " " + c.presunit);
    setText(r1.RBASIS, c.rbasis);
    setText(r1.RATEUNITVOL, c.vol);
    setText(r1.RATEUNITCATWT, c.catwt);
    setText(r1.CBASIS, c.cbasis);
    setText(r1.PRESUNIT, c.presunit);
    recordOnePass();
    EXPECT_EQ(only(recorded(r1), 47, 78), rows(file, c.reached));
  }
  EXPECT_EQ(r1.CONCUNITCONV1.fv().Real(), 1.0);
  EXPECT_EQ(r1.CONCUNITCONV2.fv().Real(), 0.0);
}

// The lookups the configuration relies on, each missing: RXNLIST(2) names no reaction, R1's class is
// outside CLSSET, the GLHHW reaction is of sub-class 2 (a class holds sub-class 1 only) and R1's
// reactant A has no coefficient for R1. The statements that address a missing element are skipped and
// the host records each miss; the others are made.
TEST_F(ConfigurationAssignments, InconsistentInputsSkipTheirStatementsAndAreRecorded) {
  const char* file = "reaction_cfg_statements.tsv";
  setText(cfg->ComponentList, R"(A"B")");
  twoReactions("PowerLaw", "GLHHW");
  QZ_KOBRXNPARAMUNION& r1 = reaction("R1");
  setText(r1.REACTANTS, R"(A")");
  setText(r1.ACTIVECOMPSREV, R"(A"B")");
  setText(r1.REVERSIBLE, "Yes");
  setText(present(cfg->RXNCLS.FindElement("R1", 1)), "5");
  setText(present(cfg->RXNCLS.FindElement("R2", 2)), "2");
  std::vector<std::string> problems;
  tekmo::prepare(*cfg, problems);
  recordOnePass();
  EXPECT_EQ(recorded(*cfg), rows(file, {"1", "2 1 = string \"PowerLaw\"", "2 2 = string \"GLHHW\"",
                                        "missing: error: no element at ACTIVECLS(5)", "4 \"R1\" = integer 1",
                                        "3 \"R2\" = string \"GLHHW\"", "4 \"R2\" = integer 2",
                                        "7 \"R1\" = set {\"A\", \"B\"}",
                                        "missing: error: no element at GLHHW(2)", "8 = set {\"Vapor\"}",
                                        "missing: error: no element at COEF(\"R1\")", "12 \"R1\" \"B\""}));

  setText(present(cfg->RXNCLS.FindElement("R1", 1)), "1");
  setText(present(cfg->RXNCLS.FindElement("R2", 2)), "1");
  setText(present(cfg->RXNLIST.FindElement(2)), "R9");
  tekmo::prepare(*cfg, problems);
  recordOnePass();
  EXPECT_EQ(only(recorded(*cfg), 1, 8),
            rows(file, {"1", "2 1 = string \"PowerLaw\"", "2 2 = string \"GLHHW\"",
                        "3 \"R1\" = string \"PowerLaw\"", "4 \"R1\" = integer 1",
                        "missing: error: no element at RXNPARAM(\"R9\")", "7 \"R1\" = set {\"A\", \"B\"}",
                        "missing: error: no element at RXNPARAM(\"R9\")", "8 = set {\"Vapor\"}",
                        "missing: error: no element at COEF(\"R1\")"}));
}

}  // namespace
