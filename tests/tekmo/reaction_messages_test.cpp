// Mistakes in a reaction configuration's settings that once surfaced as elements the library missed
// (DRVFORCE(0), GLHHW(0)) or as a bare "-nan is not finite": each is told once, naming what the user
// set or left out.
#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "tests/tekmo/sample_cases.h"

namespace {

using namespace tekmotest;
using tekmotest::tekmo;  // not the host's namespace of that name

// A sample case with the settings of its first global structure (or, for a path starting with "^",
// of the object run) given, or left out (null).
std::vector<std::string> sampleWith(const std::string& sample,
                                    const std::vector<std::pair<std::string, Json>>& settings) {
  return {"run", "VORTA3", "--summary", "--case", sampleCaseWith(sample, [&](Json& c) {
            for (const auto& [path, value] : settings) {
              const bool top = path[0] == '^';
              Json& set = top ? c["set"] : c["globalStructures"][0]["set"];
              const std::string name = top ? path.substr(1) : path;
              if (value.is_null())
                set.erase(name);
              else
                set[name] = value;
            }
          })};
}

struct MessageCase {
  std::vector<std::string> words;
  int status;
  std::vector<std::string> told;  // parts of the lines on stderr
};

TEST(TekmoReactionMessages, ToldOnceInTheUsersWords) {
  const MessageCase cases[] = {
      // A GLHHW sub-class drives its reactions by the concentrations of its PHASE on its CBASIS: no
      // concentration type of the configuration is that pair (CBASIS left out is "Molarity").
      {sampleWith("reactor_glhhw", {{"CLSPARAM(1).GLHHW(1).CBASIS", "Mole fraction"}}),
       2,
       {"CLSPARAM(1).GLHHW(1): no concentration type of ACTIVECONCTYPE is its PHASE \"Liquid\" on its CBASIS "
        "\"Mole fraction\""}},
      {sampleWith("reactor_five_classes", {{"CLSPARAM(3).GLHHW(1).CBASIS", nullptr}}),
       2,
       {"CLSPARAM(3).GLHHW(1): no concentration type of ACTIVECONCTYPE is its PHASE \"Vapor\" on its CBASIS "
        "\"Molarity\""}},
      // The sub-class of a GLHHW reaction left out, or past the sub-classes of its class.
      {sampleWith("reactor_glhhw", {{"RXNCLS(\"R1\", 2)", nullptr}}),
       2,
       {"RXNCLS(\"R1\", 2) = 0 names no sub-class of class 1 (\"GLHHW\"): its sub-classes are 1 to "
        "CLSPARAM(1).NSUBCLS = 1"}},
      {sampleWith("reactor_five_classes", {{"RXNCLS(\"R3\", 2)", 2}}),
       2,
       {"RXNCLS(\"R3\", 2) = 2 names no sub-class of class 3 (\"GLHHW\")"}},
      // A reaction's concentration type left out, or past the configuration's.
      {sampleWith("reactor_power_law", {{"RXNCONCTYPE(\"R1\")", nullptr}}),
       2,
       {"RXNCONCTYPE(\"R1\") = 0 names no concentration type: the concentration types are 1 to NCONCTYPE = "
        "1"}},
      {sampleWith("reactor_five_classes", {{"RXNCONCTYPE(\"R3\")", 3}}),
       2,
       {"RXNCONCTYPE(\"R3\") = 3 names no concentration type"}},
      // Elements only some settings make, told what makes them.
      {sampleWith("reactor_power_law", {{"RXNPARAM(\"R1\").LHHW(1).NADSTERM", 2}}),
       2,
       {"RXNPARAM(\"R1\").LHHW has no elements: its elements are made only for a reaction of an \"LHHW\" "
        "class"}},
      {sampleWith("reactor_power_law", {{"NCLS", 0}}),
       2,
       {"ACTIVECLS has no elements: its elements are made by NCLS, one for each kinetic class"}},
      // Counts that size a set, below zero and past their limit.
      {sampleWith("reactor_power_law", {{"NCLS", -1}}), 2, {"NCLS of \"CFG1\": -1 is below zero"}},
      {sampleWith("reactor_lhhw", {{"RXNPARAM(\"R1\").LHHW(1).NADSTERM", -1}}),
       2,
       {"RXNPARAM(\"R1\").LHHW(1).NADSTERM of \"CFG1\": -1 is below zero: it is a number of adsorption "
        "terms"}},
      {sampleWith("reactor_glhhw", {{"CLSPARAM(1).GLHHW(1).NADSTERM", -1}}),
       2,
       {"CLSPARAM(1).GLHHW(1).NADSTERM of \"CFG1\": -1 is below zero"}},
      {sampleWith("reactor_glhhw", {{"CLSPARAM(1).GLHHW(1).NADSTERM", 5001}}),
       2,
       {"5001 is more than the 5000 adsorption terms a run takes"}},
      {sampleWith("reactor_user_reaction", {{"^USR(1, 1).NR", -1}}),
       2,
       {"USR(1, 1).NR: -1 is below zero: it is a number of reactions of a user reaction"}},
      {sampleWith("reactor_user_reaction", {{"^USR(1, 1).NR", 5001}}),
       2,
       {"USR(1, 1).NR: 5001 is more than the 5000 reactions of a user reaction a run takes"}},
      // A rate constant that is not finite names the parameters it is computed from.
      {sampleWith("reactor_power_law", {{"RXNPARAM(\"R1\").ACT_ENERGY", -20}}),
       1,
       {"K(\"R1\") not assigned: the value -nan is not finite: K is computed from "
        "CFG1.RXNPARAM(\"R1\").PRE_EXP = 0, CFG1.RXNPARAM(\"R1\").TEMP_EXP = 0, "
        "CFG1.RXNPARAM(\"R1\").ACT_ENERGY = -20\n"}},
      {sampleWith("reactor_lhhw", {{"RXNPARAM(\"R1\").KMETHOD", "Reference"},
                                   {"RXNPARAM(\"R1\").PRE_EXP", 1},
                                   {"RXNPARAM(\"R1\").ACT_ENERGY", -20},
                                   {"RXNPARAM(\"R1\").TREF", 1000}}),
       1,
       {"K is computed from CFG1.RXNPARAM(\"R1\").PRE_EXP = 1, CFG1.RXNPARAM(\"R1\").TEMP_EXP = 0, "
        "CFG1.RXNPARAM(\"R1\").ACT_ENERGY = -20, CFG1.RXNPARAM(\"R1\").TREF = 1000\n"}},
      // A rate constant that comes out 0 while its pre-exponential factor is not: an activation energy
      // in kJ/kmol where the unit is GJ/kmol leaves exp nothing a number holds.
      {sampleWith("reactor_power_law",
                  {{"RXNPARAM(\"R1\").PRE_EXP", 2.5}, {"RXNPARAM(\"R1\").ACT_ENERGY", 50000}}),
       1,
       {"K(\"R1\") not assigned: the value came out 0, too small for a number, while its factor "
        "CFG1.RXNPARAM(\"R1\").PRE_EXP is 2.5: K is computed from CFG1.RXNPARAM(\"R1\").PRE_EXP = 2.5, "
        "CFG1.RXNPARAM(\"R1\").TEMP_EXP = 0, CFG1.RXNPARAM(\"R1\").ACT_ENERGY = 50000\n"}},
      {sampleWith("reactor_lhhw", {{"RXNPARAM(\"R1\").KMETHOD", "Reference"},
                                   {"RXNPARAM(\"R1\").PRE_EXP", 1},
                                   {"RXNPARAM(\"R1\").ACT_ENERGY", 50000},
                                   {"RXNPARAM(\"R1\").TREF", 1000}}),
       1,
       {"while its factor CFG1.RXNPARAM(\"R1\").PRE_EXP is 1: K is computed from"}},
      {sampleWith("reactor_glhhw", {{"RXNPARAM(\"R1\").PRE_EXP", 3}, {"RXNPARAM(\"R1\").ACT_ENERGY", 50000}}),
       1,
       {"while its factor CFG1.RXNPARAM(\"R1\").PRE_EXP is 3: K is computed from"}},
      // The polymer structures' rate constants, which equations state: an activation energy in kJ/kmol
      // leaves the exponential 0 (or beyond a number) at the values the run starts from, whichever
      // reaction type of either family it is.
      {sampleWith("free_radical", {{"K0_ID(\"ID\", \"INI\")", 2e13},
                                   {"AE_ID(\"ID\", \"INI\")", 120000},
                                   {"TR_ID(\"ID\", \"INI\")", 333.15}}),
       1,
       {"FR(1).FRM.K_ID(\"ID\", \"INI\") comes out 0, too small for a number, at the values the run starts "
        "from, while its factor FR1.K0_ID(\"ID\", \"INI\") is 2e+13: its exponential is computed from "
        "FR1.AE_ID(\"ID\", \"INI\") = 120000, ",
        "FR1.TR_ID(\"ID\", \"INI\") = 333.15, one of them in a unit other than its own (\"tekmo help run\" "
        "gives the units)\n"}},
      {sampleWith("free_radical", {{"K0_TC(\"TC\", \"M1\", \"M1\")", 1e5}, {"AE_TC(\"TC\", \"M1\", \"M1\")", 50000}}),
       1,
       {"FR(1).FRM.K_TC(\"TC\", \"M1\", \"M1\") comes out 0", "FR1.AE_TC(\"TC\", \"M1\", \"M1\") = 50000"}},
      {sampleWith("ziegler_natta", {{"K0_CP(\"CP\", 1, \"A\", \"A\")", 3.5e5},
                                    {"AE_CP(\"CP\", 1, \"A\", \"A\")", 30000},
                                    {"TR_CP(\"CP\", 1, \"A\", \"A\")", 343.15}}),
       1,
       {"ZN(1).K_CP(\"CP\", 1, \"A\", \"A\") comes out 0, too small for a number, at the values the run starts "
        "from, while its factor ZN1.K0_CP(\"CP\", 1, \"A\", \"A\") is 350000: its exponential is computed from "
        "ZN1.AE_CP(\"CP\", 1, \"A\", \"A\") = 30000"}},
      {sampleWith("ziegler_natta", {{"K0_SAC(\"SAC\", 1, \"CAT\", \"COCAT\")", 10},
                                    {"AE_SAC(\"SAC\", 1, \"CAT\", \"COCAT\")", -40000},
                                    {"TR_SAC(\"SAC\", 1, \"CAT\", \"COCAT\")", 340}}),
       1,
       {"ZN(1).K_SAC(\"SAC\", 1, \"CAT\", \"COCAT\") comes out not finite"}},
      // A reaction whose coefficients are all zero: its heat of reaction divides them by their sum.
      {sampleWith("reactor_heats", {{"CSTOICH(\"Liquid\", \"A\").COEF(\"R1\")", 0},
                                    {"CSTOICH(\"Liquid\", \"B\").COEF(\"R1\")", 0}}),
       1,
       {"reaction \"R1\": the stoichiometric coefficients CSTOICH(\"Liquid\", component).COEF(\"R1\") of its "
        "reactants (\"A\") and of its products (\"B\") sum to 0"}},
  };
  for (const auto& c : cases) {
    const std::string name = c.told.front();
    const Result r = tekmo(c.words);
    EXPECT_EQ(r.status, c.status) << name << "\n  got: " << r.err;
    if (c.status == 2) {
      EXPECT_TRUE(r.out.empty()) << name;
    }
    for (const auto& part : c.told) EXPECT_TRUE(contains(r.err, part)) << part << "\n  got: " << r.err;
    // No internal element or index set, and no line twice.
    for (const char* internal : {"QZ_", "no element at", "(\"\")", "has no elements yet"})
      EXPECT_FALSE(contains(r.err, internal)) << internal << " in\n" << r.err;
    std::istringstream lines(r.err);
    std::set<std::string> seen;
    for (std::string line; std::getline(lines, line);)
      EXPECT_TRUE(seen.insert(line).second) << "twice: " << line;
    if (c.status == 2) {
      EXPECT_EQ(seen.size(), 1u) << r.err;
    }
  }
}

// The structures' rate constants with their activation energies in GJ/kmol, as the lines above ask:
// each run closes.
TEST(TekmoReactionMessages, RateConstantsInTheirUnitsRun) {
  const std::vector<std::string> runs[] = {
      sampleWith("free_radical", {{"K0_ID(\"ID\", \"INI\")", 2e13},
                                  {"AE_ID(\"ID\", \"INI\")", 0.12},
                                  {"TR_ID(\"ID\", \"INI\")", 333.15}}),
      sampleWith("free_radical", {{"K0_TC(\"TC\", \"M1\", \"M1\")", 1e5}, {"AE_TC(\"TC\", \"M1\", \"M1\")", 0.05}}),
      sampleWith("ziegler_natta", {{"K0_CP(\"CP\", 1, \"A\", \"A\")", 3.5e5},
                                   {"AE_CP(\"CP\", 1, \"A\", \"A\")", 0.03},
                                   {"TR_CP(\"CP\", 1, \"A\", \"A\")", 343.15}}),
  };
  for (const auto& words : runs) {
    const Result r = tekmo(words);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
